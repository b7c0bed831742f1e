#pragma once

#include <string>

namespace eng {

// Facts about the running application: where it may write, which version it is, what it runs on.
class Application {
  public:
    // The persistent data directory: set by SetDataPath (the --data-dir option), otherwise
    // $XDG_DATA_HOME/ballcascade, otherwise ~/.local/share/ballcascade. Created (with its
    // parents) on first use after start or after SetDataPath; a failure to create it is logged.
    // The reference stays valid; it reads the new path after a SetDataPath.
    static const std::string& persistentDataPath();
    // Chooses the data directory (trailing slashes dropped); empty returns to the default.
    static void SetDataPath(std::string path);
    // The version string of this build (from the build system).
    static std::string version();
    // "Linux" on desktop Linux.
    static std::string platform();
};

}  // namespace eng
