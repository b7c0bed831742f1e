/*
 * Turns the command line's limits into callables that GameHost::StepUnlessStopped asks through
 * Reached before each frame. The limit checks keep their numbers by value, but the time and level
 * checks hold references to the engine and the report, so both must outlive the StopConditions
 * built from them.
 */
#include "app/clock/StopConditions.h"

#include <fmt/format.h>

#include "app/AppOptions.h"
#include "app/host/RunState.h"
#include "app/report/RunReport.h"
#include "engine/platform/StopSignals.h"
#include "engine/scene/Engine.h"

namespace QVBaseCore {
namespace {

using Reason = std::optional<std::string>;

StopConditions::Check FrameLimit(long long frames) {
    return [frames](const RunState& run) -> Reason {
        // The host raises the count after a frame has run, so a limit of 3 holds before the fourth
        // frame and a limit of 0 before the first.
        if (run.frames < frames) return {};
        return fmt::format("{} frames were run", frames);
    };
}

StopConditions::Check TimeLimit(double seconds, eng::Engine& engine) {
    return [seconds, &engine](const RunState&) -> Reason {
        // The margin allows for rounding: sixty steps of 1/60 s may add up to slightly under 1,
        // which would cost an extra frame.
        if (engine.time().realTime + 1e-9 < seconds) return {};
        return fmt::format("{} seconds passed", seconds);
    };
}

StopConditions::Check LevelLimit(int levels, const RunReport& report) {
    return [levels, &report](const RunState&) -> Reason {
        if (report.EndedLevels() < levels) return {};
        return fmt::format("{} level{} played", levels, levels > 1 ? "s were" : " was");
    };
}

Reason SignalReceived(const RunState&) {
    const int signal = eng::StopSignals::Received();
    if (!signal) return {};
    return fmt::format("stopped by {}", eng::StopSignals::Name(signal));
}

}  // namespace

StopConditions StopConditions::For(const AppOptions& o, eng::Engine& engine,
                                   const RunReport& report) {
    StopConditions stops;
    if (o.frames >= 0) stops.Add(FrameLimit(o.frames));
    if (o.seconds >= 0) stops.Add(TimeLimit(o.seconds, engine));
    // Here 0 means no limit, while 0 frames or 0 seconds is a limit that holds at once.
    if (o.levels > 0) stops.Add(LevelLimit(o.levels, report));
    stops.Add(SignalReceived);
    return stops;
}

std::optional<std::string> StopConditions::Reached(const RunState& run) const {
    for (const Check& check : checks_)
        if (auto reason = check(run)) return reason;
    return {};
}

}  // namespace QVBaseCore
