#pragma once

#include "gameplay/LabelledStratagem.h"

namespace QVBaseCore {

// Takes balls out of play until mDestination have been taken, then disappears.
class StratagemDecrease : public LabelledStratagem {
  public:
    int _CurrentCount = 0;

    BC_COMPONENT(StratagemDecrease)
    StratagemDecrease() : LabelledStratagem(StratagemType::Decrease) {}
    // "-N": the balls it will still take.
    std::string LabelText() const override;
    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace QVBaseCore
