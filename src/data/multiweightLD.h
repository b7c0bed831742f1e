#pragma once

#include "data/WeightTable.h"

namespace QVBaseCore {

// The ball multipliers offered in the bottom view (text asset "multiweight"); an empty table
// multiplies by 1, so a broken text never wipes out the balls.
class multiweightLD : public WeightTable<multiweightLD> {
  public:
    static constexpr const char* ClassName = "multiweightLD";
    static constexpr double NeutralValue = 1;

  private:
    friend class ConfigItemBase<multiweightLD>;
    multiweightLD() = default;
};

}  // namespace QVBaseCore
