/*
 * Resolves the effects node once on waking, then polls the input each frame and plays a pooled
 * effect when the pointer goes down. The effect is positioned and given its order before it starts
 * playing.
 */
#include "ui/QVUIClickEffect.h"

#include "effects/QVEffictManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

namespace QVBaseCore {

namespace {
constexpr const char* kEffectsPath = "SafeArea/Effects";
}

void QVUIClickEffect::Awake() {
    if (eng::GameObject* node = gameObject()->Find(kEffectsPath)) {
        _effects = &node->transform();
    } else {
        // Without the node a ripple would land at the root of the world, outside every canvas.
        eng::Log::Error("QVUIClickEffect: no " + std::string(kEffectsPath) + " below " +
                        gameObject()->name() + ", taps show no ripple");
    }
}

void QVUIClickEffect::Update() {
    eng::Input* input = eng::Input::Current();
    // With no current input or no effects node, the tap is dropped before the pool is asked for
    // anything.
    if (!input || !input->pointerWentDown() || !_effects) return;
    eng::GameObject* effect =
        QVEffictManager::instance().GetEffectByName(kEffectName, _effects.Get());
    // The pool may have nothing to give; the tap then simply goes without a ripple.
    if (!effect) return;
    effect->transform().SetLocalPosition({0, 0, 0});
    QVEffictManager::SetEffectOrder(effect, kEffectOrder);
    QVEffictManager::PlayEff(effect);
}

}  // namespace QVBaseCore
