#include "gameplay/CupBottom.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace QVBaseCore {

void CupBottom::Reflect(eng::FieldVisitor& v) {
    CupBase::Reflect(v);
    v.Field("mMaxCollected", mMaxCollected);
    v.Field("mStarPos", mStarPos);
    v.Field("mParticleParent", mParticleParent);
    v.Field("mParticle", mParticle);
}

void CupBottom::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject()->tag() != "Ball") return;
    // The sound "drop" plays here once the sound manager exists.
}

}  // namespace QVBaseCore
