/*
 * Runs the frame loop and keeps the lists behind it: root objects, systems, timers and the
 * components due for each hook. A component enters through Activate, which files it by the hooks
 * it has and queues its Start; Frame drains the Starts before it walks those lists. Hooks may
 * enable, disable or destroy things in mid-pass, so removal leaves a null slot and a destroyed
 * object stays in graveyard_ until the frame ends. Only the dispatch queue is guarded by a mutex;
 * the other state is touched without a lock.
 */
#include "engine/scene/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/platform/Trace.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace eng {
namespace {
Engine* g_current = nullptr;
// Fixed steps owed after a long stall are dropped beyond this, so a slow frame can't snowball.
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

Engine::Engine() : tweens_(std::make_unique<TweenManager>()) {
    // Throwing here means ~Engine never runs for the failed object, so the first engine stays
    // registered.
    if (g_current) throw std::logic_error("only one engine may exist at a time");
    g_current = this;
    Trace::SetStamp([this] { return TraceStamp{time_.frameCount, time_.time}; });
}

Engine::~Engine() {
    // Tear the scene down while the systems still exist, so components can let go of them.
    while (!roots_.empty()) GameObject::Destroy(roots_.back().get());
    // Destroy only moved the roots here; freeing them now runs their destructors before the tweens
    // and systems go.
    graveyard_.clear();
    tweens_->KillAll();
    systems_.clear();
    systemsByType_.clear();
    Trace::SetStamp(nullptr);
    // Cleared last, because GameObject::Destroy above reaches the engine through Current().
    g_current = nullptr;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine exists");
    return *g_current;
}

Engine* Engine::CurrentOrNull() {
    return g_current;
}

void Engine::AddRoot(std::unique_ptr<GameObject> root) {
    roots_.push_back(std::move(root));
}

std::unique_ptr<GameObject> Engine::TakeRoot(GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [root](const auto& r) { return r.get() == root; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

// Keeps the memory until the end of the frame, so a hook that destroys its own object still
// returns into a live one.
void Engine::Bury(std::unique_ptr<GameObject> object) {
    graveyard_.push_back(std::move(object));
}

GameObject* Engine::FindRoot(const std::string& name) const {
    for (auto& r : roots_)
        if (r->IsAlive() && r->name() == name) return r.get();
    return nullptr;
}

void Engine::LoadScene() {
    // Collected first, since Destroy takes each root out of roots_ and would upset a loop over it.
    // A root that another's hook has already destroyed is still in the graveyard, so the second
    // Destroy sees it dead and returns.
    std::vector<GameObject*> doomed;
    for (auto& r : roots_)
        if (!r->persistent()) doomed.push_back(r.get());
    for (GameObject* r : doomed) GameObject::Destroy(r);
}

// The slot lets Remove find the entry without a search. A component must not be added twice: its
// slot would remember only the later position.
void Engine::ComponentList::Add(Component* c) {
    c->slots_[index] = static_cast<int>(items.size());
    items.push_back(c);
}

void Engine::ComponentList::Remove(Component* c) {
    int& slot = c->slots_[index];
    // A negative slot means the component isn't in this list, which lets Deactivate try all four
    // lists blindly.
    if (slot < 0) return;
    items[static_cast<size_t>(slot)] = nullptr;
    holes = true;
    slot = -1;
}

// Closes the gaps and keeps the order: [A, null, C] becomes [A, C] and C's slot goes from 2 to 1.
// It moves entries, so it must not run during a pass over the same list.
void Engine::ComponentList::Compact() {
    if (!holes) return;
    size_t out = 0;
    for (Component* c : items) {
        if (!c) continue;
        c->slots_[index] = static_cast<int>(out);
        items[out++] = c;
    }
    items.resize(out);
    holes = false;
}

void Engine::Activate(Component* c) {
    if (c->frameHooks_ == Component::kFrameHooksUnasked) c->frameHooks_ = c->FrameHooks();
    active_.Add(c);
    if (c->frameHooks_ & Component::kUpdateHook) updaters_.Add(c);
    if (c->frameHooks_ & Component::kLateUpdateHook) lateUpdaters_.Add(c);
    if (c->frameHooks_ & Component::kFixedUpdateHook) fixedUpdaters_.Add(c);
    if (!c->started_) pendingStarts_.push_back(c);
}

void Engine::Deactivate(Component* c) {
    for (ComponentList* list : {&active_, &updaters_, &lateUpdaters_, &fixedUpdaters_})
        list->Remove(c);
    // A component dropped before its Start keeps started_ false, so its next Activate queues it
    // again.
    std::erase(pendingStarts_, c);
}

size_t Engine::ActiveComponentCount() const {
    return static_cast<size_t>(std::count_if(active_.items.begin(), active_.items.end(),
                                             [](Component* c) { return c != nullptr; }));
}

// Repeats until nothing is pending, so components enabled by a Start hook get their own Start in
// the same call. The swap keeps those additions out of the batch being walked.
void Engine::RunStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStarts_);
        for (Component* c : batch) {
            // A component leaves this list when it is deactivated, so each is still active.
            if (c->started_) continue;
            // Set before the hook, so a component that disables and re-enables itself in Start
            // isn't queued again.
            c->started_ = true;
            c->CallHook(&Component::Start, "Start");
        }
    }
}

void Engine::CallAll(ComponentList& list, void (Component::*hook)(), const char* what) {
    // By index, up to the count at the start: a component enabled by a hook below joins
    // from the next pass on; one disabled meanwhile leaves a null slot.
    const size_t n = list.items.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list.items[i];
        // RunStarts doesn't run between fixed steps, so a component enabled in one step is already
        // listed in the next; started_ holds its hook back until Start has run.
        if (c && c->started_) c->CallHook(hook, what);
    }
    list.Compact();
}

std::vector<const EngineSystem*> Engine::systems() const {
    std::vector<const EngineSystem*> out;
    for (const auto& s : systems_) out.push_back(s.get());
    return out;
}

template <class Phase>
void Engine::ForEachSystem(const Phase& phase) {
    // By index, up to the count at the start: a system added by a call below grows (and may
    // move) the vector, and takes part from the next phase on.
    const size_t n = systems_.size();
    for (size_t i = 0; i < n; ++i) phase(*systems_[i]);
}

void Engine::FixedStep() {
    time_.inFixedStep = true;
    // FixedUpdate hooks read the fixed step as deltaTime; Frame puts the frame's own value back
    // after the last step.
    time_.deltaTime = Time::fixedDeltaTime;
    CallAll(fixedUpdaters_, &Component::FixedUpdate, "FixedUpdate");
    ForEachSystem([](EngineSystem& s) { s.FixedStep(Time::fixedDeltaTime); });
    time_.inFixedStep = false;
}

void Engine::Frame(double realSeconds) {
    const float gameDt = gameTimeHeld_ ? 0.0f : static_cast<float>(realSeconds) * time_.timeScale;
    ++time_.frameCount;
    time_.realTime += realSeconds;
    time_.time += gameDt;
    time_.unscaledDeltaTime = static_cast<float>(realSeconds);

    // 1. Input, work handed to the main thread, and due timers.
    ForEachSystem([](EngineSystem& s) { s.FrameStart(); });
    std::vector<std::function<void()>> queued;
    {
        std::lock_guard lock(dispatchMutex_);
        // Swapped out under the lock and run without it, so a queued call may itself call
        // Dispatch; that new call waits for the next frame.
        queued.swap(dispatchQueue_);
    }
    for (auto& fn : queued) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("dispatched call failed: ") + e.what());
        }
    }
    std::stable_sort(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    // The small slack absorbs rounding in the summed clock. A timer added by a callback lands
    // unsorted at the back, and waits for the next frame if one not yet due stands before it.
    while (!timers_.empty() && timers_.front().due <= time_.realTime + 1e-9) {
        // Moved out and erased before the call, because the callback may call After and make the
        // vector move its elements.
        Timer t = std::move(timers_.front());
        timers_.erase(timers_.begin());
        try {
            t.fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("timer call failed: ") + e.what());
        }
    }

    // 2. Fixed steps.
    RunStarts();
    fixedAccumulator_ += gameDt;
    int steps = 0;
    // With a step of 0.02, 0.05 s of game time runs two steps and carries 0.01 over to the next
    // frame.
    while (fixedAccumulator_ + 1e-7 >= Time::fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        FixedStep();
        fixedAccumulator_ -= Time::fixedDeltaTime;
        ++steps;
    }
    // At the limit the whole remainder goes: 0.5 s owes 25 steps, 8 run and 0.34 s is dropped,
    // though time_.time has still advanced by the full 0.5.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;

    // 3. Per-frame work.
    time_.deltaTime = gameDt;
    // Again, because the fixed steps may have enabled components that need their Start before
    // their first Update.
    RunStarts();
    CallAll(updaters_, &Component::Update, "Update");
    routines_.Tick();
    tweens_->Tick(gameDt, static_cast<float>(realSeconds));
    CallAll(lateUpdaters_, &Component::LateUpdate, "LateUpdate");
    ForEachSystem([](EngineSystem& s) { s.LateFrame(); });

    // 4. Drawing.
    if (drawEnabled_) ForEachSystem([](EngineSystem& s) { s.Draw(); });

    // 5. Objects destroyed this frame are freed.
    graveyard_.clear();
    // CallAll never walks active_, so its null slots are closed up here.
    active_.Compact();
}

void Engine::Dispatch(std::function<void()> fn) {
    std::lock_guard lock(dispatchMutex_);
    dispatchQueue_.push_back(std::move(fn));
}

// Counts from the current frame's realTime and is checked once a frame, so a call can come up to a
// frame late. Equal due times run in the order they were added. Unlike Dispatch this takes no lock
// and belongs on the main thread.
void Engine::After(double realSeconds, std::function<void()> fn) {
    timers_.push_back({time_.realTime + realSeconds, timerOrder_++, std::move(fn)});
}

void Engine::ForEachActiveObject(const std::function<void(GameObject&)>& fn) {
    // Collected first: a handler may activate or destroy objects while we deliver.
    std::vector<Ref<GameObject>> objects;
    std::unordered_set<GameObject*> seen;
    // An object with several active components is listed once, at the place of its first; the null
    // slots of disabled ones are skipped.
    for (Component* c : active_.items)
        if (c && seen.insert(c->gameObject()).second) objects.emplace_back(c->gameObject());
    for (auto& o : objects)
        if (GameObject* go = o.Get()) fn(*go);
}

void Engine::SetApplicationFocus(bool focus) {
    ForEachActiveObject([focus](GameObject& go) { go.SendApplicationFocus(focus); });
}

void Engine::SetApplicationPause(bool paused) {
    ForEachActiveObject([paused](GameObject& go) { go.SendApplicationPause(paused); });
}

}  // namespace eng
