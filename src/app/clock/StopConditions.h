#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace QVBaseCore {

struct AppOptions;
class RunReport;
struct RunState;

// What ends a run before its next frame, checked in the order they were added; the first
// that holds names the reason.
class StopConditions {
  public:
    // The reason, or nothing while the run goes on.
    using Check = std::function<std::optional<std::string>(const RunState&)>;

    // The command line's limits (frames, seconds of the run's clock, levels played to their
    // end) and a stop signal (SIGTERM, SIGINT), in that order.
    static StopConditions For(const AppOptions& options, eng::Engine& engine,
                              const RunReport& report);

    void Add(Check check) { checks_.push_back(std::move(check)); }
    std::optional<std::string> Reached(const RunState& run) const;

  private:
    std::vector<Check> checks_;
};

}  // namespace QVBaseCore
