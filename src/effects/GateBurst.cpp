/*
 * Plays a pooled effect where a ball enters the trigger, with Take limiting how often.
 */
#include "effects/GateBurst.h"

#include "effects/QVEffictManager.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace QVBaseCore {

void GateBurst::Reflect(eng::FieldVisitor& v) {
    v.Field("effectName", effectName);
    v.Field("interval", interval);
}

bool GateBurst::Take(double now) {
    // With an interval of 0.06, after a burst at 10.00 a ball at 10.05 is refused and one at 10.07
    // passes. A refusal leaves last_ alone, so a steady stream still gets bursts.
    if (now - last_ < interval) return false;
    last_ = now;
    return true;
}

void GateBurst::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject()->tag() != "Ball") return;
    if (!Take(eng::Engine::Current().time().time)) return;
    const eng::Vec3 at = other.transform().position();
    eng::GameObject* effect = QVEffictManager::instance().GetEffectByName(effectName);
    effect->transform().SetPosition({at.x, at.y, 0});
}

}  // namespace QVBaseCore
