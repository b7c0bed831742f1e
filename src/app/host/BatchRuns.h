#pragma once

#include <iosfwd>
#include <vector>

#include "app/AppOptions.h"
#include "app/host/BatchFile.h"

namespace QVBaseCore {

// Plays the runs of a batch file one after another in this process, each as a lone headless
// run of `ballcascade --headless --views U L --seed N ...` would play it: a fresh data
// directory, a fresh engine and host, and the game's process-wide state (event bus, progress
// record, configuration tables, analytics, effect pools, particle seeds) made anew. A run ends
// when its level's result screen opens after the count (the rank or the failure screen) or
// its failure screen opens in play (what the balance tool measures), or at the `seconds`
// limit of the options, and writes one JSON line to `out`:
//   {"line":3,"top":7,"bottom":2,"player":"steer","videos":true,"seed":12,"ended":true,
//    "level_time":41.2,"top_wait":1.1,"bottom_wait":2.9,"videos_watched":1,
//    "result":"level 1 (views U7 / L2): 57 collected, 112 counted, ended with 1 star, ..."}
// (waits and times null when not seen; "result" is the level's line of the exit report), or
// {"line":3,"error":"..."} for a run that could not start.
class BatchRuns {
  public:
    // Plays `runs` with `base`'s limits; returns the exit code: 0 when every run was played,
    // 1 when one could not start, 128 + the signal when a stop signal ended the batch (the
    // run in progress is reported, the rest are not played).
    static int Play(const AppOptions& base, const std::vector<BatchFile::Run>& runs,
                    std::ostream& out);
    // Reads the batch file `base` names and plays it to standard output; a file that can't be
    // read or parsed is refused with its line named, exit code 2, before any run.
    static int PlayFile(const AppOptions& base);
};

}  // namespace QVBaseCore
