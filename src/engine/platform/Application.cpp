#include "engine/platform/Application.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"

namespace eng {
namespace {

struct DataPath {
    std::mutex mutex;
    std::string chosen;    // from SetDataPath; empty: use the platform default
    std::string resolved;  // what persistentDataPath() hands out
    bool created = false;
};

AppIdentity& Identity() {
    static AppIdentity identity;
    return identity;
}

DataPath& State() {
    static DataPath state;
    return state;
}

std::string HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

std::string DefaultDataPath() {
    // The XDG base directory rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/" + Identity().folder;
    return HomeDirectory() + "/.local/share/" + Identity().folder;
}

}  // namespace

void Application::SetIdentity(AppIdentity identity) {
    Identity() = std::move(identity);
}

const AppIdentity& Application::identity() {
    return Identity();
}

const std::string& Application::persistentDataPath() {
    DataPath& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.created) {
        s.resolved = s.chosen.empty() ? DefaultDataPath() : s.chosen;
        std::error_code ec;
        std::filesystem::create_directories(s.resolved, ec);
        if (ec) Log::Error("cannot create the data directory " + s.resolved + ": " + ec.message());
        s.created = true;
    }
    return s.resolved;
}

void Application::SetDataPath(std::string path) {
    DataPath& s = State();
    std::lock_guard lock(s.mutex);
    // A trailing slash would double up when callers append "/name".
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    s.chosen = std::move(path);
    s.created = false;
}

std::string Application::version() {
    return Identity().version;
}

std::string Application::platform() {
    return "Linux";
}

}  // namespace eng
