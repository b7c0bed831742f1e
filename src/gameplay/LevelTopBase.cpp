#include "gameplay/LevelTopBase.h"

#include "engine/assets/FieldVisitor.h"
#include "gameplay/CupShoot.h"
#include "gameplay/CupTop.h"

namespace QVBaseCore {

void LevelTopBase::Reflect(eng::FieldVisitor& v) {
    v.Field("mShootCup", mShootCup);
    v.Field("mTopCup", mTopCup);
}

}  // namespace QVBaseCore
