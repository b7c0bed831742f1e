/*
 * Passes each entering ball, with the gate's count and the gate itself, to the ball manager, which
 * does the multiplying. Objects with another tag are ignored.
 */
#include "gameplay/StratagemMulti.h"

#include <fmt/format.h>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "gameplay/BallManager.h"

namespace QVBaseCore {

// An mDestination of 3 gives "x3".
std::string StratagemMulti::LabelText() const {
    return fmt::format("x{0}", mDestination);
}

void StratagemMulti::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject()->tag() != "Ball") return;
    if (BallManager* balls = BallManager::Instance())
        balls->OnMultiBalls(mDestination, other, this);
}

}  // namespace QVBaseCore
