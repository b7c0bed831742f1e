#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Time.h"

namespace eng {

class GameObject;
class Component;
class TweenManager;

// The frame loop and the owner of the scene. One engine exists at a time; Current() reaches
// it from anywhere on the main thread.
//
// One frame (Frame()):
//  1. systems' FrameStart (input), main-thread dispatcher queue, due real-time timers;
//  2. pending Start hooks; fixed steps of 0.02 s game time while the accumulator allows
//     (FixedUpdate hooks, then each system's FixedStep: physics and trigger callbacks);
//  3. pending Start hooks; Update hooks; routines; tweens; LateUpdate hooks (everything has
//     moved: the place to follow it on screen); systems' LateFrame;
//  4. drawing (systems' Draw) when enabled;
//  5. destroyed objects freed.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    Time& time() { return time_; }
    RoutineScheduler& routines() { return routines_; }
    TweenManager& tweens() { return *tweens_; }
    Random& random() { return random_; }

    // Systems are owned by the engine; at most one of each type. A system may be added at
    // any time, from within a frame too (a component's first use of audio adds the audio
    // system): it joins the phases that start after it was added.
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systemsByType_[typeid(T)] = s.get();
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        auto it = systemsByType_.find(typeid(T));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }
    // The systems in the order their phases are called.
    std::vector<const EngineSystem*> systems() const;

    // Configuration the program hands to whatever the scene creates (the game's services
    // read theirs when they are made): one object per type, owned by the engine, replaced by
    // a later Provide of the same type.
    template <class T>
    T& Provide(T value) {
        auto owned = std::make_shared<T>(std::move(value));
        T& ref = *owned;
        provided_[typeid(T)] = std::move(owned);
        return ref;
    }
    // The object of type T provided, or null.
    template <class T>
    const T* Provided() const {
        auto it = provided_.find(typeid(T));
        return it == provided_.end() ? nullptr : static_cast<const T*>(it->second.get());
    }

    // Advances one frame by `realSeconds` of real time (scaled by the time scale for game time).
    void Frame(double realSeconds);
    void SetDrawEnabled(bool enabled) { drawEnabled_ = enabled; }
    // While held, frames pass no game time whatever the time scale: no fixed step, no
    // game-time wait, tween or timer advances (real-time ones do, and Update hooks still run
    // with a zero deltaTime). A switch of its own beside the time scale, so whoever sets the
    // scale (an advertisement closing) can't release a hold, nor a release undo a scale.
    // Takes effect from the next Frame.
    void HoldGameTime(bool held) { gameTimeHeld_ = held; }
    bool gameTimeHeld() const { return gameTimeHeld_; }
    bool drawEnabled() const { return drawEnabled_; }

    // Queues `fn` for the main thread at the start of the next frame; safe from any thread.
    void Dispatch(std::function<void()> fn);
    // Calls `fn` on the main thread once `realSeconds` of real time have passed.
    void After(double realSeconds, std::function<void()> fn);

    // Root objects of the scene, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* FindRoot(const std::string& name) const;
    // The scene change: destroys every root not marked DontDestroyOnLoad.
    void LoadScene();
    // Delivers focus / pause changes to every active component.
    void SetApplicationFocus(bool focus);
    void SetApplicationPause(bool paused);

    // Number of active (enabled, on an active object) components.
    size_t ActiveComponentCount() const;

  private:
    friend class GameObject;
    friend class Component;
    void AddRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> TakeRoot(GameObject* root);
    void Bury(std::unique_ptr<GameObject> object);
    void Activate(Component* c);
    void Deactivate(Component* c);
    // Components in the order they were enabled; a disabled one leaves a null slot, closed up
    // after the next pass. `all` holds every active component, the others those that override
    // Update, LateUpdate or FixedUpdate: the loop never calls a hook a component doesn't have.
    struct ComponentList {
        int index;  // into Component::slots_
        std::vector<Component*> items;
        bool holes = false;
        void Add(Component* c);
        void Remove(Component* c);
        void Compact();
    };
    void RunStarts();
    void CallAll(ComponentList& list, void (Component::*hook)(), const char* what);
    void FixedStep();
    // Calls `phase` on the systems present when it starts; adding one meanwhile is safe.
    template <class Phase>
    void ForEachSystem(const Phase& phase);
    void ForEachActiveObject(const std::function<void(GameObject&)>& fn);

    Time time_;
    double fixedAccumulator_ = 0;
    RoutineScheduler routines_;
    std::unique_ptr<TweenManager> tweens_;
    Random random_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemsByType_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> provided_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    ComponentList active_{0, {}};
    ComponentList updaters_{1, {}};
    ComponentList lateUpdaters_{2, {}};
    ComponentList fixedUpdaters_{3, {}};
    std::vector<Component*> pendingStarts_;
    bool drawEnabled_ = true;
    bool gameTimeHeld_ = false;

    std::mutex dispatchMutex_;
    std::vector<std::function<void()>> dispatchQueue_;
    struct Timer {
        double due;
        long long order;
        std::function<void()> fn;
    };
    std::vector<Timer> timers_;
    long long timerOrder_ = 0;
};

}  // namespace eng
