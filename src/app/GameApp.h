#pragma once

#include "app/AppOptions.h"

namespace QVBaseCore {

// The program: sets up logging, the data directory and the engine with its systems, loads the
// start scene and runs the frame loop (a window, or headless on the virtual clock) until a
// stop condition, a quit, or the window closes. Ending the run counts as a loss of focus, so
// progress is saved. Returns the process exit code.
class GameApp {
  public:
    static int Run(AppOptions options);
    // The start scene's resource path.
    static constexpr const char* kStartScene = "Scenes/Main";
};

}  // namespace QVBaseCore
