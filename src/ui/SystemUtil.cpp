/*
 * Reads the host name into a fixed buffer; a failed call or an empty name gives "unknown".
 */
#include "ui/SystemUtil.h"

#include <unistd.h>

#include <climits>

namespace QVBaseCore {

std::string SystemUtil::GetDevicelInfo() {
    char name[256] = {};
    if (gethostname(name, sizeof(name) - 1) != 0) name[0] = '\0';
    return std::string(" 设备名称：") + (name[0] ? name : "unknown");
}

}  // namespace QVBaseCore
