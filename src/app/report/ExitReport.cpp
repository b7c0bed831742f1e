/*
 * Prints the closing text of a run to a stream. The result line and the data directory always
 * appear; the other lines depend on what the run did. Nothing is worked out here beyond
 * formatting: the values come from the run state, the host, the player's record and the trace.
 */
#include "app/report/ExitReport.h"

#include <fmt/format.h>

#include <ostream>

#include "app/clock/FrameReport.h"
#include "app/host/GameHost.h"
#include "app/host/RunState.h"
#include "app/report/RunReport.h"
#include "data/UserInfoManager.h"
#include "engine/core/Printable.h"
#include "engine/platform/Application.h"
#include "engine/platform/Trace.h"
#include "engine/scene/Engine.h"

namespace QVBaseCore {

void ExitReport::Write(std::ostream& out, GameHost& host, const RunState& run, double wallSeconds,
                       const std::string& dataDir, const FrameReport* frames) {
    out << fmt::format(
               "Ball Cascade {} ({}): {} after {} frames, {:.2f} s of game time in {:.2f} s.\n",
               eng::Application::version(), host.headless() ? "headless" : "window", run.stopReason,
               run.frames, host.engine().time().time, wallSeconds)
        << fmt::format("  data directory: {}\n", eng::Printable(dataDir));
    if (const UserInfoManager& user = UserInfoManager::instance(); !user.NotSavingBecause().empty())
        out << fmt::format("  progress was not saved: {}: {}\n", eng::Printable(user.SavePath()),
                           eng::Printable(user.NotSavingBecause()));
    // The summary brings its own indents and line ends, unlike the frame line below, which gets
    // both here.
    if (host.report()) out << host.report()->Summary();
    const std::string& trace = host.config().options.tracePath;
    // The trace is named only if one was asked for and no error is known.
    if (!trace.empty() && eng::Trace::Error().empty())
        out << fmt::format("  trace: {}\n", eng::Printable(trace));
    if (const int shots = host.screenshots().taken(); shots > 0)
        out << fmt::format("  screenshots: {}\n", shots);
    if (frames) out << "  " << frames->Line() << '\n';
}

}  // namespace QVBaseCore
