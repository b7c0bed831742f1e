#pragma once

#include <any>
#include <exception>
#include <functional>
#include <memory>

namespace QVBaseCore {

// Delayed one-shot calls on the engine's real-time clock.
class TimerCore {
  public:
    // The pending call, as StartTimmer hands it back.
    struct Task {
        int delayMs = 0;               // the wait, in whole milliseconds
        bool done = false;             // true once the call has run (or found no action)
        std::exception_ptr exception;  // what the action threw, if anything
    };

    // Returns at once; after `delay` seconds of real time, truncated towards zero to whole
    // milliseconds (0.0015 s waits 1 ms, 0.0005 s none), calls `action` with `_params` on the
    // main thread during a frame. An exception from `action` is stored in the handle and
    // reported nowhere else. Call it on the main thread, with an engine running; the call is
    // dropped if that engine goes away first.
    static std::shared_ptr<Task> StartTimmer(float delay, std::function<void(std::any)> action,
                                             std::any _params = {});
};

}  // namespace QVBaseCore
