#pragma once

#include <string>

#include "engine/platform/AppIdentity.h"

namespace eng {

// Facts about the running application: where it may write, which version it is, what it runs on.
class Application {
  public:
    // Describes the running game; call once at start, before any other engine call. Until
    // then the identity is AppIdentity's defaults.
    static void SetIdentity(AppIdentity identity);
    static const AppIdentity& identity();
    // The persistent data directory: set by SetDataPath (the --data-dir option), otherwise
    // $XDG_DATA_HOME/<identity folder>, otherwise ~/.local/share/<identity folder>. Created (with
    // its parents) on first use after start or after SetDataPath; a failure to create it is logged.
    // The reference stays valid; it reads the new path after a SetDataPath.
    static const std::string& persistentDataPath();
    // Chooses the data directory (trailing slashes dropped); empty returns to the default.
    static void SetDataPath(std::string path);
    // The identity's version string.
    static std::string version();
    // "Linux" on desktop Linux.
    static std::string platform();
};

}  // namespace eng
