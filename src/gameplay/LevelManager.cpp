#include "gameplay/LevelManager.h"

#include "core/EventManager.h"
#include "core/NotificationKey.h"
#include "engine/assets/FieldVisitor.h"

namespace QVBaseCore {

void LevelManager::Reflect(eng::FieldVisitor& v) {
    v.Field("mTopView", mTopView);
    v.Field("mBottmView", mBottmView);
    v.Field("mMovePercent", mMovePercent);
    v.Field("mOneStarScore", mOneStarScore);
    v.Field("mTwoStarScore", mTwoStarScore);
    v.Field("mThreeStarScore", mThreeStarScore);
}

void LevelManager::Start() {
    EventManager::instance().AddObserver(NotificationKey::OnTopAllBallCollected, this,
                                         [this](const EventPayload&) { OnTopAllBallCollected(); });
}

// The start scene lives for the whole run; leaving the bus on destruction only matters to
// tests that build and drop scenes.
void LevelManager::OnDestroy() {
    EventManager::instance().RemoveAllObserver(this);
}

}  // namespace QVBaseCore
