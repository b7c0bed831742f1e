/*
 * Forwards the stop of the particle system on the same object to mEndCallBack.
 */
#include "effects/QVEffectAutoDestoryItem.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace QVBaseCore {

void QVEffectAutoDestoryItem::Start() {
    auto* system = gameObject()->GetComponent<eng::ParticleSystem>();
    if (!system) return;
    system->looping = false;
    // The callback is looked up when the stop arrives, so it may be set after Start.
    eng::Ref<QVEffectAutoDestoryItem> self(this);
    system->onStopped = [self] {
        if (QVEffectAutoDestoryItem* item = self.Get(); item && item->mEndCallBack)
            item->mEndCallBack();
    };
}

}  // namespace QVBaseCore
