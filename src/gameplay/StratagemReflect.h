#pragma once

#include "gameplay/StratagemBase.h"

namespace QVBaseCore {

// An angled deflector: its template's solid shape turns the stream aside; no behaviour of
// its own.
class StratagemReflect : public StratagemBase {
  public:
    BC_COMPONENT(StratagemReflect)
    StratagemReflect() : StratagemBase(StratagemType::Reflect) {}
};

}  // namespace QVBaseCore
