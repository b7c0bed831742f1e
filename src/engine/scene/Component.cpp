/*
 * Drives a component's state from its enabled flag, its object's place in the hierarchy and its
 * destruction. Changes lead to RefreshActive, which compares the wanted state with the current
 * one, updates the engine's lists and runs the hooks. Routines are passed to the engine's
 * scheduler with this component as owner.
 */
#include "engine/scene/Component.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace eng {

Component::~Component() {
    // Still in the engine's list of active components: leave it, or the engine would keep a
    // dangling pointer. OnDisable isn't called here.
    if (slots_[0] >= 0)
        if (Engine* e = Engine::CurrentOrNull()) e->Deactivate(this);
}

Transform& Component::transform() const {
    return owner_->transform();
}

bool Component::isActiveAndEnabled() const {
    return active_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshActive();
}

void Component::RefreshActive() {
    if (!owner_) return;
    const bool objectActive = owner_->activeInHierarchy() && !destroyed_;
    if (objectActive && !awoken_) {
        // Set before the hook, so a nested refresh or an exception can't make Awake run twice.
        awoken_ = true;
        CallHook(&Component::Awake, "Awake");
    }
    // Awake may have changed the flags; read them again.
    const bool shouldBeActive = enabled_ && owner_->activeInHierarchy() && !destroyed_;
    if (shouldBeActive && !active_) {
        // Set first, so that an OnEnable which disables the component is seen as active and gets
        // its OnDisable.
        active_ = true;
        Engine::Current().Activate(this);
        CallHook(&Component::OnEnable, "OnEnable");
    } else if (!shouldBeActive && active_) {
        active_ = false;
        Engine::Current().Deactivate(this);
        CallHook(&Component::OnDisable, "OnDisable");
    }
}

void Component::CallHook(void (Component::*hook)(), const char* what) {
    try {
        (this->*hook)();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " of " + (owner_ ? owner_->name() : "?") + " [" +
                   TypeName() + "]: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " of " + (owner_ ? owner_->name() : "?") +
                   ": unknown exception");
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) {
        // The routine is dropped and the caller gets an empty handle.
        Log::Error("a routine can't start on the inactive object " +
                   (owner_ ? owner_->name() : std::string("?")));
        return {};
    }
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    RoutineScheduler::Stop(handle);
    handle.reset();
}

void Component::StopAllRoutines() {
    if (Engine* e = Engine::CurrentOrNull()) e->routines().StopAllOf(this);
}

}  // namespace eng
