#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace eng {
class Transform;
}

namespace QVBaseCore {

class CupBottom;
class LevelBottomCheck;

// At the root of a bottom-view template: where the collecting cup is carried down to, the
// bottom cup and the count line.
class LevelBottomBase : public eng::Component {
  public:
    eng::Ref<eng::Transform> mCupPos;
    eng::Ref<eng::Transform> mCanHiddenView;
    eng::Ref<CupBottom> mBottomCup;
    // The first count line on the view's root or its descendants, looked up when the view starts.
    eng::Ref<LevelBottomCheck> mCheck;

    BC_COMPONENT(LevelBottomBase)
    void Reflect(eng::FieldVisitor& v) override;
    void Start() override;
};

}  // namespace QVBaseCore
