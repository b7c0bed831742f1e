/*
 * Recycles effect objects through two lists per effect name, one of idle instances and one of
 * instances in use. A request takes the oldest idle instance that still exists or creates one, and
 * creation subscribes the manager to that instance's stop and destroy events. The stop event makes
 * the instance idle and deactivates it; the destroy event drops it from both pools. The object's
 * name is the key that links an instance to its lists.
 */
#include "effects/QVEffictManager.h"

#include <algorithm>

#include "effects/QVEffictAutoDestory.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Drawable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace QVBaseCore {
namespace {

// Compares addresses rather than the Ref, so an entry is recognised without its object being
// reachable.
bool Holds(const std::list<QVEffictManager::Entry>& list, const QVEffictAutoDestory& e) {
    return std::any_of(list.begin(), list.end(), [&](const auto& x) { return x.key == &e; });
}

void Remove(QVEffictManager::Pool& pool, const std::string& name, const QVEffictAutoDestory& e) {
    // Uses find because operator[] would add an empty list for an unknown name.
    auto it = pool.find(name);
    if (it != pool.end()) it->second.remove_if([&](const auto& x) { return x.key == &e; });
}

template <class F>
void Walk(eng::GameObject& go, bool activeOnly, const F& visit) {
    // Nothing below an inactive object is active in the hierarchy, so the whole branch is skipped.
    if (activeOnly && !go.activeInHierarchy()) return;
    visit(go);
    for (size_t i = 0; i < go.childCount(); ++i) Walk(*go.child(i), activeOnly, visit);
}

}  // namespace

void QVEffictManager::Init() {
    Singleton<QVEffictManager>::Init();
    Inited = true;
}

eng::GameObject* QVEffictManager::GetEffectByName(const std::string& _name,
                                                  eng::Transform* parent) {
    if (!Inited) Init();
    eng::GameObject* object = nullptr;
    auto idle = mCanUseEffictsPool.find(_name);
    while (!object && idle != mCanUseEffictsPool.end() && !idle->second.empty()) {
        QVEffictAutoDestory* effect = idle->second.front().effect.Get();
        idle->second.pop_front();
        if (effect) object = effect->gameObject();  // else destroyed meanwhile: try the next
    }
    if (!object) object = CreatEffictPerfeb(_name);
    object->SetActive(true);
    if (parent) object->SetParent(&parent->gameObject(), true);
    // The size counts names, not instances: 200 copies of one effect count as one.
    if (mOnUseEffictsPool.size() > kNameWarning) eng::Log::Warning("effectMgr cache !!!");
    return object;
}

eng::GameObject* QVEffictManager::CreatEffictPerfeb(const std::string& _name) {
    eng::GameObject* object = nullptr;
    if (auto asset = eng::Resources::Load<eng::TemplateAsset>(resUrl + _name))
        object = eng::TemplateLoader::Instantiate(*asset);
    if (!object) {
        eng::Log::Error("no effect template " + resUrl + _name);
        object = eng::GameObject::Create(_name);
    }
    auto* effect = object->GetComponent<QVEffictAutoDestory>();
    if (!effect) effect = object->AddComponent<QVEffictAutoDestory>();
    // The stop and destroy handlers read this name back to find the lists, so renaming the object
    // later would make them look under the wrong key.
    object->SetName(_name);
    // Subscribed once, at creation; a reused instance keeps these handlers, so adding them on each
    // request would run them repeatedly.
    effect->OnStopped.push_back([this](QVEffictAutoDestory& e) { OnEffictStopCall(e); });
    effect->OnDestory.push_back([this](QVEffictAutoDestory& e) { OnItemDestory(e); });
    auto& inUse = mOnUseEffictsPool[_name];
    if (!Holds(inUse, *effect)) inUse.push_back({effect, eng::Ref<QVEffictAutoDestory>(effect)});
    return object;
}

void QVEffictManager::OnEffictStopCall(QVEffictAutoDestory& effict) {
    const std::string name = effict.gameObject()->name();
    Remove(mOnUseEffictsPool, name, effict);
    auto& idle = mCanUseEffictsPool[name];
    if (!Holds(idle, effict)) idle.push_back({&effict, eng::Ref<QVEffictAutoDestory>(&effict)});
    // Deactivation comes last because it reports the stop again through OnDisable. By then the
    // instance is already listed as idle, and the Holds check keeps it from being listed twice.
    effict.gameObject()->SetActive(false);
}

void QVEffictManager::OnItemDestory(QVEffictAutoDestory& effect) {
    const std::string name = effect.gameObject()->name();
    // Either pool may hold the instance, since it can be destroyed while idle or while playing.
    Remove(mCanUseEffictsPool, name, effect);
    Remove(mOnUseEffictsPool, name, effect);
}

void QVEffictManager::SetEffectOrder(eng::GameObject* go, int _order) {
    if (!go) return;
    // Inactive objects are included so that parts shown later already have the right order.
    Walk(*go, false, [_order](eng::GameObject& o) {
        for (const auto& c : o.components())
            if (auto* d = dynamic_cast<eng::Drawable*>(c.get())) d->sortingOrder = _order;
    });
}

void QVEffictManager::PlayEff(eng::GameObject* go) {
    if (!go) return;
    Walk(*go, true, [](eng::GameObject& o) {
        for (const auto& c : o.components())
            if (auto* ps = dynamic_cast<eng::ParticleSystem*>(c.get()); ps && ps->enabled()) {
                ps->Stop();
                ps->Play();
            }
    });
}

}  // namespace QVBaseCore
