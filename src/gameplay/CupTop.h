#pragma once

#include "engine/core/Object.h"
#include "gameplay/CupBase.h"

namespace eng {
class Collider;
}

namespace QVBaseCore {

// The top view's collecting cup: catches balls through its trigger while collecting, then is
// carried down (solid) and poured into the bottom view.
class CupTop : public CupBase {
  public:
    eng::Ref<eng::Collider> mCollectedCollider;
    eng::Ref<eng::Collider> mShootCollider;
    bool _isCollected = true;

    BC_COMPONENT(CupTop)
    void Reflect(eng::FieldVisitor& v) override;

    // Collecting: the trigger on, the solid shape off, tag "Untagged"; otherwise the reverse
    // and tag "Cup".
    void SetColletced(bool isCollected);
    // A ball entering while collecting leaves play (type 1).
    void OnTriggerEnter(eng::Collider& other) override;
    // Pours the collected balls unless firing runs.
    void BeginShoot() override;
};

}  // namespace QVBaseCore
