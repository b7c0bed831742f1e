#pragma once

#include "gameplay/StratagemBase.h"

namespace QVBaseCore {

// A tube: its template's solid walls take balls in at its mouth and let them out of its other
// end elsewhere in the view; no behaviour of its own.
class StratagemPortal : public StratagemBase {
  public:
    BC_COMPONENT(StratagemPortal)
    StratagemPortal() : StratagemBase(StratagemType::Portal) {}
};

}  // namespace QVBaseCore
