/*
 * Sets up a run's folders and its log in steps that build on each other: the data folder is chosen
 * and checked, then the log opens in the state folder. A folder that can't be used comes back as
 * text, and a log that can't be opened is only a warning.
 */
#include "app/host/RunFiles.h"

#include <filesystem>

#include "data/Settings.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace QVBaseCore {

std::string RunFiles::ChooseFolders(const AppOptions& o) {
    if (!o.dataDir.empty()) eng::Application::SetDataPath(o.dataDir);
    return eng::Application::persistentDataPath();
}

std::string RunFiles::FolderProblem(const std::string& folder) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return {};
    // Made when first asked for; try again for the reason.
    std::filesystem::create_directories(folder, ec);
    if (ec) return ec.message();
    // No error isn't proof of a folder, so the path is looked at once more before it is accepted.
    if (std::filesystem::is_directory(folder, ec)) return {};
    return ec ? ec.message() : "something else is in its place";
}

void RunFiles::OpenLog(const AppOptions& o) {
    const std::string log = std::string(kLogName);
    // Moved before the log opens, since an old log is among the files; the lines about it wait in
    // `moved` until they can be written.
    const auto moved = eng::Application::MoveFromDataPath({Settings::kFileName, "prefs.json"},
                                                          {log, log + ".1", "analytics"});
    const std::string& state = eng::Application::statePath();
    if (!eng::Log::OpenFileForRun(state + "/" + log))
        eng::Log::Warning("can't write the log file in " + state);
    for (const std::string& line : moved) eng::Log::Info(line);
    // --debug-log shows the game's own lines, so they reach the terminal too.
    if (o.debugLog) eng::Log::SetConsoleLevel(eng::Log::Level::Info);
}

void RunFiles::LogStart() {
    eng::Log::Header(eng::Application::identity().name + " " + eng::Application::version() +
                     " on " + eng::Application::platform() + ", " + eng::Application::drivers());
}

}  // namespace QVBaseCore
