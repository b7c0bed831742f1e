/*
 * Reports the end of an effect by watching the one particle system expected to run longest. Start
 * measures the systems and puts a listener on the chosen one; its stop, or the object's
 * deactivation, then runs the OnStopped handlers.
 */
#include "effects/QVEffictAutoDestory.h"

#include "core/UtilsLog.h"
#include "effects/QVEffectAutoDestoryItem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace QVBaseCore {
namespace {

// The active particle systems of the tree, in hierarchy order.
void ActiveSystems(const eng::GameObject& go, std::vector<eng::ParticleSystem*>& out) {
    // An inactive object makes its whole subtree inactive, so the descent ends here.
    if (!go.activeInHierarchy()) return;
    for (const auto& c : go.components())
        if (auto* ps = dynamic_cast<eng::ParticleSystem*>(c.get()); ps && ps->enabled())
            out.push_back(ps);
    for (size_t i = 0; i < go.childCount(); ++i) ActiveSystems(*go.child(i), out);
}

}  // namespace

float QVEffictAutoDestory::ParticleSystemLength() {
    std::vector<eng::ParticleSystem*> systems;
    ActiveSystems(*gameObject(), systems);
    float best = 0;
    eng::ParticleSystem* chosen = nullptr;
    for (eng::ParticleSystem* ps : systems) {
        if (!ps->emission) continue;
        // Returns before a listener is attached: a looping system gives no end to wait for.
        if (ps->looping) return -1;
        // With delay 0.5, duration 5 and lifetime 2, a rate of 0 gives 2.5 and a rate of 10 gives
        // 5.5.
        const float t =
            ps->startDelay +
            (ps->rateOverTime <= 0 ? ps->startLifetime : std::max(ps->duration, ps->startLifetime));
        // The comparison is strict, so the first of equally long systems is kept, and a length of
        // 0 chooses none.
        if (t > best) {
            best = t;
            chosen = ps;
        }
    }
    if (chosen) {
        eng::GameObject* holder = chosen->gameObject();
        auto* item = holder->GetComponent<QVEffectAutoDestoryItem>();
        if (!item) item = holder->AddComponent<QVEffectAutoDestoryItem>();
        eng::Ref<QVEffictAutoDestory> self(this);
        item->mEndCallBack = [self] {
            if (QVEffictAutoDestory* effect = self.Get()) effect->OnChildPlayEnd();
        };
    }
    return best;
}

void QVEffictAutoDestory::OnChildPlayEnd() {
    // A copy: a handler may deactivate the object, which reports the stop again.
    const auto handlers = OnStopped;
    for (const auto& h : handlers)
        if (h) h(*this);
}

void QVEffictAutoDestory::Start() {
    if (ParticleSystemLength() < 0)
        UtilsLog::LogError("this Effect contains loop, can not auto destory, ");
}

void QVEffictAutoDestory::OnDisable() {
    OnChildPlayEnd();
}

void QVEffictAutoDestory::OnDestroy() {
    const auto handlers = OnDestory;
    for (const auto& h : handlers)
        if (h) h(*this);
    // A stop reported after this point finds no handlers to call.
    OnStopped.clear();
    OnDestory.clear();
}

}  // namespace QVBaseCore
