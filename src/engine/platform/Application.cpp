#include "engine/platform/Application.h"

#include <SDL.h>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

// One of the player's folders: its XDG variable and the default below the home folder.
struct Folder {
    const char* variable;
    const char* homeDefault;
    std::string resolved;  // what the accessor hands out
    // Set after the first attempt even if that failed, so an error is logged once and not on each
    // call.
    bool created = false;
};

struct Folders {
    std::mutex mutex;
    std::string chosen;         // from SetDataPath; empty: the XDG folders
    bool chosenFailed = false;  // making `chosen` failed, and the log said so
    Folder data{"XDG_DATA_HOME", "/.local/share", {}};
    Folder config{"XDG_CONFIG_HOME", "/.config", {}};
    Folder state{"XDG_STATE_HOME", "/.local/state", {}};
};

AppIdentity& Identity() {
    // A function-local static is built on first call, so it is ready even for code that runs
    // during static initialization.
    static AppIdentity identity;
    return identity;
}

Folders& ChosenFolders() {
    static Folders state;
    return state;
}

// An empty HOME counts as unset; the user database comes next, and the current folder is the last
// resort.
std::string HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

// With the folder "untitled", XDG_DATA_HOME=/data gives /data/untitled; with the variable unset
// and HOME=/home/player, the result is /home/player/.local/share/untitled.
std::string XdgPath(const Folder& f) {
    // The XDG base directory rules ignore a relative value.
    if (const char* xdg = std::getenv(f.variable); xdg && xdg[0] == '/')
        return std::string(xdg) + "/" + Identity().folder;
    return HomeDirectory() + f.homeDefault + "/" + Identity().folder;
}

const std::string& Resolve(Folder& f) {
    Folders& s = ChosenFolders();
    std::lock_guard lock(s.mutex);
    if (!f.created) {
        f.resolved = s.chosen.empty() ? XdgPath(f) : s.chosen;
        std::error_code ec;
        fs::create_directories(f.resolved, ec);
        // With one chosen folder the three resolve to the same path: its failure is said once.
        const bool saidBefore = !s.chosen.empty() && s.chosenFailed;
        if (ec && !saidBefore)
            Log::Error("cannot create the folder " + f.resolved + ": " + ec.message());
        if (ec && !s.chosen.empty()) s.chosenFailed = true;
        f.created = true;
    }
    return f.resolved;
}

// Flushes the file system holding the folder open as `dir` to the disk; false with errno set.
bool SyncFileSystemOf(int dir) {
#ifdef __EMSCRIPTEN__
    // The browser's file system is one, in memory until its own sync: nothing to flush here.
    (void)dir;
    return true;
#else
    return ::syncfs(dir) == 0;
#endif
}

// Moves `from` to `to` (a file or a folder), also across file systems: there the copy is made
// under the name `partial` and renamed to `to` once it is complete and on disk, so `to` never
// names half a copy, and the original goes only after that. Returns the error, empty on
// success.
std::string Move(const fs::path& from, const fs::path& to, const fs::path& partial) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return {};
    if (ec != std::errc::cross_device_link) return ec.message();
    fs::copy(from, partial, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (!ec) {
        // The copy's bytes reach the disk before its name says it is complete.
        const int dir = ::open(partial.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0 || !SyncFileSystemOf(dir)) ec.assign(errno, std::generic_category());
        if (!ec) fs::rename(partial, to, ec);
        if (!ec && ::fsync(dir) != 0) ec.assign(errno, std::generic_category());
        if (dir >= 0) ::close(dir);
    }
    if (ec) {
        std::error_code ignored;
        fs::remove_all(partial, ignored);
        return ec.message();
    }
    fs::remove_all(from, ec);
    return ec ? "copied, but the original stays: " + ec.message() : std::string();
}

}  // namespace

std::vector<std::string> Application::writtenFolders() {
    std::vector<std::string> folders{persistentDataPath(), configPath(), statePath()};
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    return folders;
}

void Application::SetIdentity(AppIdentity identity) {
    Identity() = std::move(identity);
}

const AppIdentity& Application::identity() {
    return Identity();
}

const std::string& Application::persistentDataPath() {
    return Resolve(ChosenFolders().data);
}

const std::string& Application::configPath() {
    return Resolve(ChosenFolders().config);
}

const std::string& Application::statePath() {
    return Resolve(ChosenFolders().state);
}

void Application::SetDataPath(std::string path) {
    Folders& s = ChosenFolders();
    std::lock_guard lock(s.mutex);
    // A trailing slash would double up when callers append "/name".
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    s.chosen = std::move(path);
    s.data.created = s.config.created = s.state.created = false;
    s.chosenFailed = false;
}

std::vector<std::string> Application::MoveFromDataPath(const std::vector<std::string>& configFiles,
                                                       const std::vector<std::string>& stateFiles) {
    std::vector<std::string> said;
    {
        std::lock_guard lock(ChosenFolders().mutex);
        if (!ChosenFolders().chosen.empty()) return said;
    }
    const fs::path data = persistentDataPath();
    auto moveAll = [&](const std::vector<std::string>& names, const fs::path& dir) {
        if (dir == data) return;
        for (const std::string& name : names) {
            std::error_code ec;
            const fs::path from = data / name;
            const fs::path to = dir / name;
            const fs::path partial = dir / (name + kPartialCopy);
            // What a move cut short by a kill left behind: the original is still whole.
            if (fs::exists(fs::symlink_status(partial, ec))) {
                fs::remove_all(partial, ec);
                said.push_back(ec ? "could not remove the unfinished copy " + partial.string() +
                                        ": " + ec.message()
                                  : "removed the unfinished copy " + partial.string());
            }
            if (!fs::exists(fs::symlink_status(from, ec))) continue;
            if (fs::exists(fs::symlink_status(to, ec))) {
                said.push_back(from.string() + " is left where it was: " + to.string() +
                               " is the one in use");
                continue;
            }
            const std::string error = Move(from, to, partial);
            said.push_back(error.empty() ? "moved " + from.string() + " to " + to.string()
                                         : "could not move " + from.string() + " to " +
                                               to.string() + ": " + error);
        }
    };
    moveAll(configFiles, configPath());
    moveAll(stateFiles, statePath());
    return said;
}

namespace {
// On Linux this link points to the running executable, whatever the working directory. If it
// cannot be read the result is empty, which both callers check for.
fs::path ProgramFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}
}  // namespace

std::string Application::installedAssetsPath() {
    const fs::path dir = ProgramFolder();
    if (Identity().assetsFromProgram.empty() || dir.empty()) return {};
    // Normalizing works on the text alone: /usr/bin with "../share/games/untitled" gives
    // /usr/share/games/untitled, whether or not that folder exists.
    return (dir / Identity().assetsFromProgram).lexically_normal().string();
}

std::string Application::iconPath() {
    const fs::path dir = ProgramFolder();
    for (const std::string& candidate : Identity().iconsFromProgram) {
        std::error_code ec;
        const fs::path path = (dir / candidate).lexically_normal();
        // With an empty `dir` the candidate would be looked up relative to the working directory,
        // so it is not tried.
        if (!dir.empty() && fs::is_regular_file(path, ec)) return path.string();
    }
    return {};
}

std::vector<std::string> Application::localeFolders() {
    const fs::path dir = ProgramFolder();
    std::vector<std::string> folders;
    for (const std::string& candidate : Identity().localesFromProgram) {
        const fs::path relative(candidate);
        if (relative.is_relative() && dir.empty()) continue;
        std::error_code ec;
        const fs::path path = (dir / relative).lexically_normal();
        if (fs::is_directory(path, ec)) folders.push_back(path.string());
    }
    return folders;
}

std::string Application::drivers() {
    // A null name, from a subsystem that is not running or from SDL itself, is replaced by text
    // below, since a string cannot be built from null.
    const char* video = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    const char* audio = SDL_WasInit(SDL_INIT_AUDIO) ? SDL_GetCurrentAudioDriver() : nullptr;
    return std::string("video ") + (video ? video : "none (offscreen drawing)") + ", audio " +
           (audio ? audio : "none (silent)");
}

std::string Application::version() {
    return Identity().version;
}

std::string Application::platform() {
    return "Linux";
}

}  // namespace eng
