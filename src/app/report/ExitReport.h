#pragma once

#include <iosfwd>
#include <string>

namespace QVBaseCore {

class FrameReport;
class GameHost;
struct RunState;

// What the program prints when a run ends: how it ended, after how many frames and how much
// game and wall time, the data directory, why progress was not saved (when it wasn't), the
// report of each level played, the trace file, the screenshots taken and, for a run that
// showed its frames, the frame report's line.
class ExitReport {
  public:
    static void Write(std::ostream& out, GameHost& host, const RunState& run, double wallSeconds,
                      const std::string& dataDir, const FrameReport* frames = nullptr);
};

}  // namespace QVBaseCore
