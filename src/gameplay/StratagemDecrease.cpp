#include "gameplay/StratagemDecrease.h"

#include <fmt/format.h>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "gameplay/BallManager.h"

namespace QVBaseCore {

std::string StratagemDecrease::LabelText() const {
    return fmt::format("-{0}", mDestination - _CurrentCount);
}

void StratagemDecrease::OnTriggerEnter(eng::Collider& other) {
    if (_CurrentCount >= mDestination || other.gameObject()->tag() != "Ball") return;
    _CurrentCount += 1;
    if (BallManager* balls = BallManager::Instance()) balls->OnDecreaseBalls(other);
    // The notice screen's "-1" at this gate's canvas position goes here once it exists.
    if (_CurrentCount == mDestination) {
        gameObject()->SetActive(false);
        HiddenShowText();
    } else {
        ShowText(LabelText());
    }
}

}  // namespace QVBaseCore
