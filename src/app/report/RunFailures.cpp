/*
 * Closes a run's output files and turns whatever went wrong into a list of messages, in a fixed
 * order: input record, trace, screenshots, saved progress. One failure doesn't stop the later
 * checks, so several can be told at once.
 */
#include "app/report/RunFailures.h"

#include <fmt/format.h>

#include "app/TrFormat.h"
#include "app/input/InputRecorder.h"
#include "data/UserInfoManager.h"
#include "engine/platform/Trace.h"

namespace QVBaseCore {

std::vector<std::string> RunFailures::Finish(InputRecorder* recorder, const std::string& tracePath,
                                             int failedShots) {
    std::vector<std::string> failures;
    if (std::string error; recorder && !recorder->Finish(error)) failures.push_back(error);
    // Read before Close so that an earlier error still counts when closing succeeds; if this is
    // empty and Close fails, the message asks for the error again.
    const std::string traceError = eng::Trace::Error();
    if (!eng::Trace::Close() || !traceError.empty())
        failures.push_back(TrFormat("the trace {0} could not be written: {1}", tracePath,
                                    traceError.empty() ? eng::Trace::Error() : traceError));
    // The count is passed twice: once to choose between singular and plural, once to fill {0}.
    if (failedShots > 0)
        failures.push_back(TrFormatN("{0} screenshot could not be written",
                                     "{0} screenshots could not be written", failedShots,
                                     failedShots));
    // Held back (a save that can't be read is kept as found) is not saved either.
    if (const UserInfoManager& user = UserInfoManager::instance(); !user.NotSavingBecause().empty())
        failures.push_back(
            TrFormat("progress was not saved: {0}: {1}", user.SavePath(), user.NotSavingBecause()));
    return failures;
}

}  // namespace QVBaseCore
