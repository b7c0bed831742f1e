#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/scene/Routine.h"

// States a component's type name once, as its own class token, in a public section of the class:
//
//   class CupShoot : public CupBase {
//     public:
//       BC_COMPONENT(CupShoot)
//       ...
//
// It defines TypeName() and the static name ComponentRegistry::Register<T>() files the class
// under, so the name templates use and the name a live object reports cannot differ. A class
// token other than the enclosing class fails to compile, and the registry refuses a class that
// only inherits its base's name. It also tells the engine which of the per-frame hooks
// (Update, LateUpdate, FixedUpdate) the class overrides, so the loop calls only those (see
// Component::FrameHooks). Leaves the section public.
#define BC_COMPONENT(Class)                                                          \
  public:                                                                            \
    using ComponentClass = Class;                                                    \
    static constexpr const char* kTypeName = #Class;                                 \
    std::string TypeName() const override {                                          \
        static_assert(std::is_same_v<Class, std::remove_cvref_t<decltype(*this)>>,   \
                      "BC_COMPONENT must name the class it is written in");          \
        return kTypeName;                                                            \
    }                                                                                \
    unsigned FrameHooks() const override {                                           \
        /* A subclass that doesn't state its own class may override anything. */     \
        if (typeid(*this) != typeid(Class)) return ::eng::Component::kAllFrameHooks; \
        return ::eng::Component::FrameHooksOf<decltype(&Class::Update),              \
                                              decltype(&Class::LateUpdate),          \
                                              decltype(&Class::FixedUpdate)>();      \
    }

namespace eng {

class GameObject;
class Transform;
class Collider;
class FieldVisitor;

// Base of all behaviour attached to a game object.
//
// Lifecycle, as the engine calls it:
//  - Awake: once, when the component first finds its object active in the hierarchy
//    (at once for a component added to an active object; after all fields are loaded for a
//    template instance).
//  - OnEnable / OnDisable: each time the component becomes (in)active: its own enabled flag
//    and its object's activeInHierarchy both true.
//  - Start: once, before the first Update or FixedUpdate after it was first enabled.
//  - FixedUpdate: every fixed step (0.02 s of game time); Update: every frame; LateUpdate:
//    every frame once Update, routines and tweens have run (the camera has moved).
//  - OnDestroy: when its object is destroyed (after OnDisable).
//  - OnTriggerEnter/Exit: after the physics step in which a trigger contact began or ended.
// An exception escaping any hook is caught, written to the engine log, and the loop goes on.
class Component : public Object {
  public:
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Name under which the component is registered for templates (see BC_COMPONENT); empty
    // for a class that declares none.
    virtual std::string TypeName() const { return {}; }
    // Visits every authored field; loading and copying templates walk this one description.
    virtual void Reflect(FieldVisitor&) {}

    // The per-frame hooks, as bits of FrameHooks().
    static constexpr unsigned kUpdateHook = 1, kLateUpdateHook = 2, kFixedUpdateHook = 4,
                              kAllFrameHooks = 7;
    // Which of Update, LateUpdate and FixedUpdate the engine calls on this component: those
    // its class overrides (BC_COMPONENT states it); every one for a class that doesn't say.
    // Asked once, when the component is first enabled; the answer must not change.
    virtual unsigned FrameHooks() const { return kAllFrameHooks; }
    // The hooks a class overrides, from the types of &Class::Update, &Class::LateUpdate and
    // &Class::FixedUpdate (taken in the class, which may keep them private): a hook the class
    // neither declares nor inherits from a class above Component is Component's own empty one.
    template <class Update, class LateUpdate, class FixedUpdate>
    static constexpr unsigned FrameHooksOf() {
        using Hook = void (Component::*)();
        return (std::is_same_v<Update, Hook> ? 0 : kUpdateHook) |
               (std::is_same_v<LateUpdate, Hook> ? 0 : kLateUpdateHook) |
               (std::is_same_v<FixedUpdate, Hook> ? 0 : kFixedUpdateHook);
    }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}

    // Starts a routine owned by this component: it runs at once up to its first wait. It is
    // stopped when the object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    // Stops a routine of this component; a handle that has ended is ignored.
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

  private:
    friend class GameObject;
    friend class Engine;
    void RefreshActive();
    void CallHook(void (Component::*hook)(), const char* what);

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool active_ = false;  // OnEnable delivered and not yet OnDisable
    bool started_ = false;
    bool destroyed_ = false;
    // Index in each of the engine's lists (every active component, then one per frame hook
    // it overrides); -1 while not in it.
    int slots_[4] = {-1, -1, -1, -1};
    static constexpr unsigned kFrameHooksUnasked = ~0u;
    unsigned frameHooks_ = kFrameHooksUnasked;  // FrameHooks(), asked at the first enable
};

}  // namespace eng
