#pragma once

#include <string>

namespace QVBaseCore {

class SystemUtil {
  public:
    // " 设备名称：" followed by the device's name (the host name here).
    static std::string GetDevicelInfo();
};

}  // namespace QVBaseCore
