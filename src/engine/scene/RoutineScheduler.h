#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/Routine.h"

namespace eng {

// Runs the started routines: each is resumed at most once per frame, when its wait is met.
class RoutineScheduler {
  public:
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait, then keeps it.
    RoutineHandle Start(Component* owner, Routine routine);
    static void Stop(const RoutineHandle& handle);
    void StopAllOf(const Component* owner);
    // Resumes every routine whose wait is met; finished and stopped ones are dropped.
    void Tick();
    size_t Count() const { return routines_.size(); }

  private:
    static void Resume(RoutineState& state);
    void Unindex(const RoutineState& state);
    std::vector<std::shared_ptr<RoutineState>> routines_;
    // The kept routines of each owner, so deactivating one of thousands of objects doesn't
    // look through every routine (StopAllOf runs for each component of each such object).
    std::unordered_map<const Component*, std::vector<RoutineState*>> byOwner_;
};

}  // namespace eng
