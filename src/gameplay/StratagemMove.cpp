#include "gameplay/StratagemMove.h"

#include <fmt/format.h>

#include "engine/assets/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Tweens.h"
#include "gameplay/BallManager.h"

namespace QVBaseCore {

std::string StratagemMove::LabelText() const {
    return fmt::format("x{0}", mDestination);
}

void StratagemMove::Reflect(eng::FieldVisitor& v) {
    LabelledStratagem::Reflect(v);
    v.Field("mLeftMaxPos", mLeftMaxPos);
    v.Field("mRightMaxPos", mRightMaxPos);
    v.Field("mMoveTime", mMoveTime);
}

void StratagemMove::Start() {
    if (!mLeftMaxPos || !mRightMaxPos) return;
    eng::Vec3 p = transform().position();
    p.x = mLeftMaxPos->position().x;
    transform().SetPosition(p);
    _tweener = eng::Tweens::MoveX(transform(), mRightMaxPos->position().x, mMoveTime);
    _tweener->SetEase(eng::Ease::Linear).SetLoops(-1, eng::LoopType::Yoyo);
}

void StratagemMove::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject()->tag() != "Ball") return;
    if (_tweener) _tweener->Pause();
    if (BallManager* balls = BallManager::Instance())
        balls->OnMultiBalls(mDestination, other, this);
}

}  // namespace QVBaseCore
