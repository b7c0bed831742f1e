#pragma once

#include <string>

#include "app/AppOptions.h"

namespace QVBaseCore {

// Where a run's files go, set up before anything reads or writes one:
//   the save (Userinfo.txt)                 Application::persistentDataPath()
//   settings.json, prefs.json               Application::configPath()
//   ballcascade.log(.1), analytics/         Application::statePath()
// or all of them in the --data-dir folder. Files an earlier version kept in the data folder
// are moved to their place on the first start that finds them.
class RunFiles {
  public:
    static constexpr const char* kLogName = "ballcascade.log";

    // Chooses the folders from the options (--data-dir, else the XDG ones); returns the data
    // folder.
    static std::string ChooseFolders(const AppOptions& o);
    // Why `folder` can't hold the run's files (it couldn't be made, or something else is in
    // its place), or empty when it is a folder.
    static std::string FolderProblem(const std::string& folder);
    // Moves old files to their folders and opens the run's log, which says what was moved.
    // Call once the data folder is the run's own (locked).
    static void OpenLog(const AppOptions& o);
    // The log's header: the version and the video and audio drivers. Call once the window
    // (or the offscreen renderer) and the audio device are open.
    static void LogStart();
};

}  // namespace QVBaseCore
