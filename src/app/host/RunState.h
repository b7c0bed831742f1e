#pragma once

#include <string>

namespace QVBaseCore {

// How far a run has got, shared by the frame loop, its input sources and its stop conditions.
struct RunState {
    long long frames = 0;
    // Set by an input source (the window closed, the script's quit): the run ends after the
    // frame in progress.
    bool quit = false;
    // The quit was written to the input record as it came in.
    bool quitRecorded = false;
    std::string stopReason = "the run ended";

    void Quit(std::string reason) {
        quit = true;
        stopReason = std::move(reason);
    }
};

}  // namespace QVBaseCore
