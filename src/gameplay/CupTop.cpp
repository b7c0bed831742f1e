/*
 * Moves the cup between a catching state, where balls entering its trigger are handed to the ball
 * manager, and a solid state for the pour. SetColletced makes the switch, OnTriggerEnter works in
 * the catching state, and BeginShoot starts the second shoot unless one is running.
 */
#include "gameplay/CupTop.h"

#include "audio/SoundsManger.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/Ball.h"
#include "gameplay/BallManager.h"

namespace QVBaseCore {

void CupTop::Reflect(eng::FieldVisitor& v) {
    CupBase::Reflect(v);
    v.Field("mCollectedCollider", mCollectedCollider);
    v.Field("mShootCollider", mShootCollider);
}

void CupTop::SetColletced(bool isCollected) {
    _isCollected = isCollected;
    // Either collider may be unset in the view; the flag and the tag change regardless.
    if (mCollectedCollider) mCollectedCollider->SetEnabled(isCollected);
    if (mShootCollider) mShootCollider->SetEnabled(!isCollected);
    gameObject()->SetTag(isCollected ? "Untagged" : "Cup");
}

void CupTop::OnTriggerEnter(eng::Collider& other) {
    if (!_isCollected || other.gameObject()->tag() != "Ball") return;
    BallManager* balls = BallManager::Instance();
    if (!balls) return;
    // The collider may sit on a child of the ball, so the parents are searched for the Ball
    // component.
    for (eng::Transform* t = &other.transform(); t; t = t->parent())
        if (Ball* ball = t->gameObject().GetComponent<Ball>()) {
            balls->OnBallRecircle(RecircleType::LeftPlay, *ball);
            if (SoundsManger* sounds = SoundsManger::Instance())
                sounds->PlaySound(AudioSourceType::drop, true, 1.0f);
            return;
        }
}

void CupTop::BeginShoot() {
    BallManager* balls = BallManager::Instance();
    if (balls && !balls->isOnShoot) balls->BenginSecondShoot();
}

}  // namespace QVBaseCore
