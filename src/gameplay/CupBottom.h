#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "gameplay/CupBase.h"

namespace eng {
class GameObject;
}

namespace QVBaseCore {

// The bottom view's cup that the poured balls fall into; it counts nothing.
class CupBottom : public CupBase {
  public:
    int _currentInCount = 0;
    int mMaxCollected = 5;
    eng::Ref<eng::Transform> mStarPos;
    eng::Ref<eng::GameObject> mParticleParent;
    eng::Ref<eng::GameObject> mParticle;

    BC_COMPONENT(CupBottom)
    void Reflect(eng::FieldVisitor& v) override;
    void OnTriggerEnter(eng::Collider& other) override;
    void BeginCollected() { _currentInCount = 0; }
    // Whether the world point `p` lies inside the cup: within the rectangle of its trigger box
    // (the object's first trigger BoxCollider). False for a cup without one.
    bool Holds(eng::Vec3 p) const;
    void BeginNomalHidden() {}
};

}  // namespace QVBaseCore
