#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace eng {
class Transform;
}

namespace QVBaseCore {

// Base of the three cups: markers for where balls appear and where the screens show the cup's
// counter and guide.
class CupBase : public eng::Component {
  public:
    eng::Ref<eng::Transform> mBallCreatPos;
    eng::Ref<eng::Transform> mBallCountPos;
    // The direct child named "mGuidePos", looked up when the cup starts.
    eng::Ref<eng::Transform> mGuidePos;

    void Reflect(eng::FieldVisitor& v) override;
    void Start() override;

    // Called by the cup carrier when the cup has been tipped over.
    virtual void BeginShoot() {}
};

}  // namespace QVBaseCore
