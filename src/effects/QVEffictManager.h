#pragma once

#include <list>
#include <map>
#include <string>

#include "core/Singleton.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace QVBaseCore {

class QVEffictAutoDestory;

// The pool of particle effects by template name ("Prefabs/Effects/" + name). A request reuses
// the instance that stopped first, or instantiates the template when none is idle, so a
// repeated effect settles at as many instances as ever played at once. Main thread only.
class QVEffictManager : public Singleton<QVEffictManager> {
  public:
    // One pooled instance; the pointer identifies it even once its object is destroyed.
    struct Entry {
        QVEffictAutoDestory* key = nullptr;
        eng::Ref<QVEffictAutoDestory> effect;
    };
    using Pool = std::map<std::string, std::list<Entry>>;

    // An active instance of the effect `_name`, placed under `parent` (keeping its world
    // placement) when one is given. A name without a template gives an empty object of that
    // name (logged), so callers always get an object back.
    eng::GameObject* GetEffectByName(const std::string& _name, eng::Transform* parent = nullptr);
    // The drawing order of every renderer on `go` and its descendants, active or not (null:
    // nothing).
    static void SetEffectOrder(eng::GameObject* go, int _order);
    // Stops and restarts every active particle system on `go` and its descendants.
    static void PlayEff(eng::GameObject* go);

    // A new instance of `_name`, entered in the pool of instances in use.
    eng::GameObject* CreatEffictPerfeb(const std::string& _name);
    // The stop handler of every instance made here: the instance becomes idle.
    void OnEffictStopCall(QVEffictAutoDestory& effict);
    // The destroy handler: the instance leaves both pools.
    void OnItemDestory(QVEffictAutoDestory& effect);

    const Pool& CanUse() const { return mCanUseEffictsPool; }
    const Pool& OnUse() const { return mOnUseEffictsPool; }

    // More names than this in use draws a warning on every request.
    static constexpr size_t kNameWarning = 100;

  protected:
    void Init() override;

  private:
    friend class Singleton<QVEffictManager>;
    QVEffictManager() = default;

    Pool mCanUseEffictsPool;
    Pool mOnUseEffictsPool;
    std::string resUrl = "Prefabs/Effects/";
    bool Inited = false;
};

}  // namespace QVBaseCore
