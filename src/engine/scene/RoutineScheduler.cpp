/*
 * Runs coroutine routines from their start to their removal. Start resumes a routine at once up to
 * its first wait, and Tick later resumes it when the frame count and the clocks allow. Stopping
 * only sets a flag; the sweep at the end of Tick then destroys the coroutine and takes it out of
 * the owner index.
 */
#include "engine/scene/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace detail {

// Turns a relative wait into a deadline on its clock: 0.5 game seconds begun at time 2.0 give an
// `until` of 2.5.
void BeginWait(Routine::promise_type& promise, RoutineWait wait) {
    const Time& t = Engine::Current().time();
    switch (wait.kind) {
        case RoutineWait::Kind::GameSeconds:
            wait.until += t.time;
            break;
        case RoutineWait::Kind::RealSeconds:
            wait.until += t.realTime;
            break;
        default:
            break;
    }
    promise.wait = std::move(wait);
    // Tick passes over a routine until the frame count exceeds this, so a wait begun in frame 10
    // is first tested in frame 11.
    promise.waitFrame = t.frameCount;
}

bool WaitSatisfied(const RoutineWait& wait) {
    // Clocks are doubles summed from frame times; the slack absorbs their rounding so that
    // a wait of 0.1 s at 60 frames a second ends after exactly six frames.
    constexpr double kSlack = 1e-6;
    const Time& t = Engine::Current().time();
    switch (wait.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::Frame:
            return true;
        case RoutineWait::Kind::GameSeconds:
            return t.time + kSlack >= wait.until;
        case RoutineWait::Kind::RealSeconds:
            return t.realTime + kSlack >= wait.until;
        case RoutineWait::Kind::Until:
            return !wait.condition || wait.condition();
    }
    return true;
}

}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->owner = owner;
    state->ownerLife = owner ? owner->LifeToken() : nullptr;
    if (!state->handle) return {};
    routines_.push_back(state);
    // Indexed before the first resume, so a routine that calls StopAllOf on its own owner is
    // found.
    if (owner) byOwner_[owner].push_back(state.get());
    Resume(*state);
    return state;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto s = handle.lock()) s->stopped = true;
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    if (auto it = byOwner_.find(owner); it != byOwner_.end())
        for (RoutineState* r : it->second) r->stopped = true;
}

// Uses the owner pointer only as a map key, so it works after the owner is destroyed.
void RoutineScheduler::Unindex(const RoutineState& state) {
    if (!state.owner) return;
    auto it = byOwner_.find(state.owner);
    if (it == byOwner_.end()) return;
    std::erase(it->second, &state);
    if (it->second.empty()) byOwner_.erase(it);
}

void RoutineScheduler::Resume(RoutineState& state) {
    // Keeps the sweep from destroying a coroutine that is still executing, should its body lead
    // back into Tick.
    state.running = true;
    state.handle.resume();
    state.running = false;
    auto& promise = state.handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            Log::Error(std::string("routine of ") +
                       (state.owner && state.ownerLife && *state.ownerLife
                            ? state.owner->gameObject()->name()
                            : std::string("?")) +
                       " failed: " + e.what());
        } catch (...) {
            Log::Error("routine failed with an unknown exception");
        }
        promise.error = nullptr;
        state.stopped = true;
    }
}

void RoutineScheduler::Tick() {
    const long long frame = Engine::Current().time().frameCount;
    // Resumed routines may start others, which have already run to their first wait. Fixing the
    // count leaves those for the next tick, and indexing survives a reallocation of the vector.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& s = *routines_[i];
        if (s.ownerLife && !*s.ownerLife) s.stopped = true;
        if (s.IsDone()) continue;
        auto& promise = s.handle.promise();
        if (promise.waitFrame >= frame) continue;
        if (!detail::WaitSatisfied(promise.wait)) continue;
        Resume(s);
    }
    auto done = std::remove_if(routines_.begin(), routines_.end(), [this](const auto& r) {
        if (!r->IsDone() || r->running) return false;
        if (r->handle) r->handle.destroy();
        r->handle = {};
        r->stopped = true;
        // The index holds raw pointers, so the entry must go before the shared state is released.
        Unindex(*r);
        return true;
    });
    routines_.erase(done, routines_.end());
}

}  // namespace eng
