#pragma once

#include <string>
#include <vector>

namespace QVBaseCore {

class InputRecorder;

// What fails a run that otherwise came to its end: an output file it was asked for that
// couldn't be written whole, or progress that didn't reach the disk.
class RunFailures {
  public:
    // Closes the input record (may be null) and the trace, and gathers every failure of the
    // run, each one message naming the file and the reason: the record's, the trace's,
    // `failedShots` screenshots (the renderer has logged each file with its reason), and a
    // save that failed. Empty when the run may exit 0.
    static std::vector<std::string> Finish(InputRecorder* recorder, const std::string& tracePath,
                                           int failedShots);
};

}  // namespace QVBaseCore
