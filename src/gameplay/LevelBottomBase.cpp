/*
 * Loads the bottom view's references and finds its count line among the child objects at start.
 */
#include "gameplay/LevelBottomBase.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "gameplay/CupBottom.h"
#include "gameplay/LevelBottomCheck.h"

namespace QVBaseCore {

void LevelBottomBase::Reflect(eng::FieldVisitor& v) {
    v.Field("mCupPos", mCupPos);
    v.Field("mCanHiddenView", mCanHiddenView);
    v.Field("mBottomCup", mBottomCup);
}

void LevelBottomBase::Start() {
    // mCheck stays null until Start has run, so readers must test it.
    mCheck.Reset(gameObject()->GetComponentInChildren<LevelBottomCheck>());
}

}  // namespace QVBaseCore
