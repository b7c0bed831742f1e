#pragma once

#include "gameplay/StratagemBase.h"

namespace QVBaseCore {

// A bar that blocks part of the way: its template's solid shape does the work; no behaviour
// of its own.
class StratagemLock : public StratagemBase {
  public:
    BC_COMPONENT(StratagemLock)
    StratagemLock() : StratagemBase(StratagemType::Lock) {}
};

}  // namespace QVBaseCore
