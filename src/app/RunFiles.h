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

    // Chooses the folders from the options, moves old files, and opens the run's log; the log
    // says what was moved. Returns the data folder.
    static std::string Open(const AppOptions& o);
    // The log's header: the version and the video and audio drivers. Call once the window
    // (or the offscreen renderer) and the audio device are open.
    static void LogStart();
};

}  // namespace QVBaseCore
