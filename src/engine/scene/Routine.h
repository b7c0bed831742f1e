#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace eng {

class Component;

// What a suspended routine waits for. Checked once per frame by the RoutineScheduler, never
// in the frame in which the wait began.
struct RoutineWait {
    enum class Kind { None, Frame, GameSeconds, RealSeconds, Until };
    Kind kind = Kind::None;
    double until = 0;                 // game or real clock value to reach
    std::function<bool()> condition;  // Kind::Until
};

// The return type of a routine: a C++20 coroutine owned by a component, e.g.
//   eng::Routine Fire() { while (n-- > 0) { Shoot(); co_await eng::WaitSeconds(0.1f); } }
// Start it with Component::StartRoutine.
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        long long waitFrame = 0;  // frame in which `wait` was set
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

  private:
    Handle handle_;
};

// Shared state of one started routine; the handle a component keeps to stop it.
struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::shared_ptr<bool> ownerLife;
    bool stopped = false;
    bool running = false;
    bool IsDone() const { return stopped || !handle || handle.done(); }
};
using RoutineHandle = std::weak_ptr<RoutineState>;

namespace detail {
// Sets the suspended routine's wait; defined in RoutineScheduler.cpp (it needs the clocks).
void BeginWait(Routine::promise_type& promise, RoutineWait wait);
bool WaitSatisfied(const RoutineWait& wait);
}  // namespace detail

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const {
        return wait.kind == RoutineWait::Kind::Until && wait.condition && wait.condition();
    }
    void await_suspend(Routine::Handle h) { detail::BeginWait(h.promise(), std::move(wait)); }
    void await_resume() const noexcept {}
};

// co_await NextFrame(): resume in the next frame.
inline WaitAwaiter NextFrame() {
    return {{RoutineWait::Kind::Frame}};
}
// co_await WaitSeconds(s): resume once s seconds of game time have passed (stands still while
// the time scale is 0).
inline WaitAwaiter WaitSeconds(float s) {
    return {{RoutineWait::Kind::GameSeconds, s}};
}
// co_await WaitRealSeconds(s): resume once s seconds of real time have passed.
inline WaitAwaiter WaitRealSeconds(float s) {
    return {{RoutineWait::Kind::RealSeconds, s}};
}
// co_await WaitUntil(f): continue at once if f() holds, otherwise look again every frame.
inline WaitAwaiter WaitUntil(std::function<bool()> f) {
    return {{RoutineWait::Kind::Until, 0, std::move(f)}};
}

}  // namespace eng
