#include "gameplay/CupBottom.h"

#include "audio/SoundsManger.h"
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
    if (SoundsManger* sounds = SoundsManger::Instance())
        sounds->PlaySound(AudioSourceType::drop, true, 1.0f);
}

}  // namespace QVBaseCore
