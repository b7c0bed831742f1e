/*
 * Plays the drop sound when a ball enters the cup and tells whether a world point lies inside it,
 * which the ball manager's settling pass uses to choose between freezing a counted ball and taking
 * it out of play.
 */
#include "gameplay/CupBottom.h"

#include <cmath>

#include "audio/SoundsManger.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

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
    if (SoundsManger* sounds = SoundsManger::Instance())
        sounds->PlaySound(AudioSourceType::drop, true, 1.0f);
}

bool CupBottom::Holds(eng::Vec3 p) const {
    for (const auto& c : gameObject()->components()) {
        const auto* box = dynamic_cast<const eng::BoxCollider*>(c.get());
        // Solid boxes are passed over; the first trigger box alone decides, even if a later one
        // would contain the point.
        if (!box || !box->isTrigger) continue;
        // In the object's local space the box is an axis-aligned rectangle about `offset`.
        const eng::Vec3 local = transform().InverseTransformPoint(p) - box->offset;
        // Depth is ignored and edges count as inside: a size.x of 2 accepts local x from -1 to 1.
        return std::abs(local.x) <= box->size.x / 2 && std::abs(local.y) <= box->size.y / 2;
    }
    return false;
}

}  // namespace QVBaseCore
