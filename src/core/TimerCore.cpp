#include "core/TimerCore.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"

namespace QVBaseCore {

std::shared_ptr<TimerCore::Task> TimerCore::StartTimmer(float delay,
                                                        std::function<void(std::any)> action,
                                                        std::any _params) {
    auto task = std::make_shared<Task>();
    // The product stays in float so that 0.7f waits 700 ms, not the 699.99998 ms its exact
    // value would give; a negative delay waits nothing.
    const float ms = std::trunc(delay * 1000.0f);
    task->delayMs = ms > 0 ? static_cast<int>(std::min(ms, 2.0e9f)) : 0;
    eng::Engine::Current().After(task->delayMs / 1000.0, [task, action = std::move(action),
                                                          params = std::move(_params)]() mutable {
        try {
            if (action) action(std::move(params));
        } catch (...) {
            task->exception = std::current_exception();
        }
        task->done = true;
    });
    return task;
}

}  // namespace QVBaseCore
