/*
 * Loads the references to the top view's two cups and checks them once the view is placed.
 * CheckPlayable logs missing cups and corrects a shot count that would fire nothing.
 */
#include "gameplay/LevelTopBase.h"

#include <fmt/format.h>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "gameplay/CupShoot.h"
#include "gameplay/CupTop.h"

namespace QVBaseCore {

void LevelTopBase::Reflect(eng::FieldVisitor& v) {
    v.Field("mShootCup", mShootCup);
    v.Field("mTopCup", mTopCup);
}

void LevelTopBase::CheckPlayable(const std::string& viewName) {
    if (!mTopCup) eng::Log::Error(viewName + ": LevelTopBase has no collecting cup (mTopCup)");
    if (!mShootCup) {
        eng::Log::Error(viewName + ": LevelTopBase has no shooting cup (mShootCup)");
        return;
    }
    // A count of 0 or -5 becomes 100, while 1 is kept. The cup itself is changed, so later readers
    // see the corrected number.
    if (mShootCup->ShootCount < 1) {
        const int playable = CupShoot::kDefaultShootCount;
        eng::Log::Error(fmt::format("{}: ShootCount {} fires no ball; firing {} instead", viewName,
                                    mShootCup->ShootCount, playable));
        mShootCup->ShootCount = playable;
    }
}

}  // namespace QVBaseCore
