#pragma once

#include <string>
#include <vector>

#include "engine/platform/AppIdentity.h"

namespace eng {

// Facts about the running application: where it may write, which version it is, what it runs on.
class Application {
  public:
    // The suffix of a copy that MoveFromDataPath has not finished.
    static constexpr const char* kPartialCopy = ".partial-move";

    // Describes the running game; call once at start, before any other engine call. Until
    // then the identity is AppIdentity's defaults.
    static void SetIdentity(AppIdentity identity);
    static const AppIdentity& identity();
    // The player's folders, after the XDG base directory rules (a relative or empty variable
    // counts as unset):
    //   persistentDataPath  what must not be lost (the save): $XDG_DATA_HOME/<identity folder>,
    //                       default ~/.local/share/<identity folder>
    //   configPath          what the player or an administrator sets: $XDG_CONFIG_HOME/<folder>,
    //                       default ~/.config/<folder>
    //   statePath           what the game keeps for itself and may be lost (logs, history):
    //                       $XDG_STATE_HOME/<folder>, default ~/.local/state/<folder>
    // After SetDataPath (the --data-dir option) all three are that one folder. Each is created
    // (with its parents) on first use after start or after SetDataPath; a failure to create it
    // is logged. The references stay valid; they read the new path after a SetDataPath.
    static const std::string& persistentDataPath();
    static const std::string& configPath();
    static const std::string& statePath();
    // The distinct folders a run writes (the three above, or the --data-dir one), each
    // created: what a run must hold for itself (InstanceLock).
    static std::vector<std::string> writtenFolders();
    // Chooses the one folder of every file (trailing slashes dropped); empty returns to the
    // XDG folders.
    static void SetDataPath(std::string path);
    // Moves the player's files that an earlier version kept in the data folder to the folder
    // they belong in now: `configFiles` to configPath(), `stateFiles` (files or folders) to
    // statePath(). A name already present at the new place is left in both places rather than
    // overwritten; nothing is ever deleted before it is in place. Across file systems a copy
    // is made under the name + kPartialCopy and renamed once complete; such an unfinished copy
    // (the run was killed) is removed on the next call, which starts the copy again from the
    // original. Does nothing after SetDataPath. Returns one line per file moved or left, for the
    // log; never throws.
    static std::vector<std::string> MoveFromDataPath(const std::vector<std::string>& configFiles,
                                                     const std::vector<std::string>& stateFiles);
    // The installed assets: the identity's assetsFromProgram, taken from the program's own
    // folder (so an installed tree can be moved or put under any prefix). Empty when the
    // identity names none.
    static std::string installedAssetsPath();
    // The first of the identity's iconsFromProgram that is a file; empty when none is.
    static std::string iconPath();
    // The identity's localesFromProgram resolved from the program's folder, those that are
    // folders, in order.
    static std::vector<std::string> localeFolders();
    // The video and audio drivers in use ("video x11 (opengl), audio pulseaudio"), for the log.
    static std::string drivers();
    // The identity's version string.
    static std::string version();
    // "Linux" on desktop Linux.
    static std::string platform();
};

}  // namespace eng
