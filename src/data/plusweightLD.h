#pragma once

#include "data/WeightTable.h"

namespace QVBaseCore {

// The extra-ball offers of the top view (text asset "plusweight"); an empty table offers
// 0 extra balls.
class plusweightLD : public WeightTable<plusweightLD> {
  public:
    static constexpr const char* ClassName = "plusweightLD";
    static constexpr double NeutralValue = 0;

  private:
    friend class ConfigItemBase<plusweightLD>;
    plusweightLD() = default;
};

}  // namespace QVBaseCore
