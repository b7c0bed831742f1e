/*
 * Runs one ball from launch until it leaves play. BenginShoot resets the per-launch state and
 * starts the rest check; from then on the physics step watches the ball's height while the routine
 * watches its speed. Falling out or resting hands the ball to BallManager, and reaching the bottom
 * line hands it to LevelBottomCheck.
 */
#include "gameplay/Ball.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/BallManager.h"
#include "gameplay/LevelBottomCheck.h"
#include "gameplay/SceneManager.h"
#include "gameplay/StratagemBase.h"

namespace QVBaseCore {
namespace {

LevelBottomCheck* PlacedBottomCheck() {
    SceneManager* scene = SceneManager::Instance();
    return scene ? scene->PlacedBottomCheck() : nullptr;
}

bool UnderBallManager(const eng::Transform& t) {
    BallManager* balls = BallManager::Instance();
    return balls && t.parent() == &balls->transform();
}

}  // namespace

void Ball::Reflect(eng::FieldVisitor& v) {
    v.Field("rigidbody", rigidbody);
    v.Field("mSkin", mSkin);
    v.Field("mYumi", mYumi);
}

void Ball::OnEnable() {
    for (auto& look : mSkin)
        if (look) look->SetActive(false);
    if (mYumi) mYumi->gameObject().SetActive(true);
}

void Ball::OnDisable() {
    StopRoutine(_restCheck);
}

void Ball::FixedUpdate() {
    if (transform().localPosition().y < kFallOutHeight) BeginReCircle(RecircleType::LeftPlay);
    if (isThrow) return;
    LevelBottomCheck* check = PlacedBottomCheck();
    if (check && transform().position().y <= check->transform().position().y) {
        // Set before the call, so the line counts a ball once per launch; BenginShoot clears it.
        isThrow = true;
        check->OnUserRecircle(*this);
    }
}

void Ball::OnTriggerExit(eng::Collider& other) {
    // BallManager won't multiply a ball while this is false, and balls made by a gate start that
    // way.
    if (other.gameObject()->tag() == "Multi") isCanCreatNew = true;
}

void Ball::BeginReCircle(RecircleType type) {
    if (BallManager* balls = BallManager::Instance()) balls->OnBallRecircle(type, *this);
}

void Ball::BenginShoot(eng::Vec3 velocity) {
    SetVelocity(velocity);
    mCurrentMultiCount = 0;
    time = 0;
    isThrow = false;
    // A check left running would add to the same time field, and two together would reach 1.5 s in
    // half the time.
    StopRoutine(_restCheck);
    _restCheck = StartRoutine(ChecekOneSecondVelocityZero());
}

void Ball::BeginMultiCreatShoot(eng::Vec3 velocity) {
    BenginShoot(velocity);
}

// Looks picked by earlier calls stay shown until OnEnable hides them.
void Ball::OnExplor() {
    if (mYumi) mYumi->gameObject().SetActive(false);
    if (mSkin.empty()) return;
    const int pick = eng::Engine::Current().random().Range(0, static_cast<int>(mSkin.size()));
    if (mSkin[pick]) mSkin[pick]->SetActive(true);
}

eng::Routine Ball::ChecekOneSecondVelocityZero() {
    while (time < kRestSeconds) {
        const bool resting = Speed() < kRestSpeed && rigidbody && rigidbody->useGravity &&
                             UnderBallManager(transform());
        // One frame that fails the test starts the count over: at 0.05 s a frame, about 30 resting
        // frames in a row are needed, and 20 followed by a faster one count for nothing.
        time = resting ? time + eng::Engine::Current().time().deltaTime : 0;
        co_await eng::NextFrame();
    }
    // The view is read before recycling: recycling the top phase's last ball ends the phase
    // and switches to the bottom view, and that ball must not reach the bottom count.
    SceneManager* scene = SceneManager::Instance();
    const bool inBottomView = scene && !scene->CurrentIsTop;
    BeginReCircle(RecircleType::LeftPlay);
    // A ball that came to rest above the line still goes to the bottom count; one the line has
    // already taken is skipped.
    if (inBottomView && !isThrow)
        if (LevelBottomCheck* check = PlacedBottomCheck()) check->OnUserRecircle(*this);
}

float Ball::Speed() const {
    return rigidbody ? rigidbody->velocity().Length() : 0;
}

void Ball::SetVelocity(eng::Vec3 velocity) {
    if (rigidbody) rigidbody->SetVelocity(velocity);
}

}  // namespace QVBaseCore
