#pragma once

#include <string>
#include <vector>

namespace QVBaseCore {

class InputRecorder;

// What fails a run that otherwise came to its end: an output file it was asked for that
// couldn't be written whole, or progress that didn't reach the disk. Each failure is one
// message naming the file and the reason.
class RunFailures {
  public:
    // A screenshot that couldn't be written (the renderer has logged the reason).
    void Screenshot(const std::string& path) {
        ++failedShots;
        lastFailedShot = path;
    }
    int FailedScreenshots() const { return failedShots; }

    // Closes the input record and the trace and gathers every failure of the run: theirs,
    // the screenshots', and a save that failed. Empty when the run may exit 0.
    std::vector<std::string> Finish(InputRecorder* recorder, const std::string& tracePath) const;

  private:
    int failedShots = 0;
    std::string lastFailedShot;
};

}  // namespace QVBaseCore
