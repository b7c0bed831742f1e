#pragma once

#include "gameplay/LabelledStratagem.h"

namespace QVBaseCore {

// Multiplies every ball that enters: mDestination new balls beside it (the ball manager
// decides whether the ball may be multiplied).
class StratagemMulti : public LabelledStratagem {
  public:
    BC_COMPONENT(StratagemMulti)
    StratagemMulti() : LabelledStratagem(StratagemType::Multi) {}
    std::string LabelText() const override;
    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace QVBaseCore
