/*
 * Asks the ball manager to start firing ShootCount balls, doing nothing when no manager exists or
 * shooting is already running.
 */
#include "gameplay/CupShoot.h"

#include "engine/assets/FieldVisitor.h"
#include "gameplay/BallManager.h"

namespace QVBaseCore {

void CupShoot::Reflect(eng::FieldVisitor& v) {
    CupBase::Reflect(v);
    v.Field("ShootCount", ShootCount);
}

void CupShoot::BeginShoot() {
    BallManager* balls = BallManager::Instance();
    if (balls && !balls->isOnShoot) balls->BenginLevel(ShootCount);
}

}  // namespace QVBaseCore
