/*
 * Binds a cup's two authored markers by field name and, at start, looks up the guide marker among
 * its direct children; without a match mGuidePos stays empty.
 */
#include "gameplay/CupBase.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace QVBaseCore {

void CupBase::Reflect(eng::FieldVisitor& v) {
    v.Field("mBallCreatPos", mBallCreatPos);
    v.Field("mBallCountPos", mBallCountPos);
}

void CupBase::Start() {
    mGuidePos.Reset();
    for (size_t i = 0; i < gameObject()->childCount(); ++i)
        if (eng::GameObject* child = gameObject()->child(i); child->name() == "mGuidePos") {
            mGuidePos.Reset(&child->transform());
            break;
        }
}

}  // namespace QVBaseCore
