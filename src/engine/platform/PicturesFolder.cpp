/*
 * Works out one folder path from environment variables and the text of a settings file, falling
 * back step by step to a default under the home folder. The search takes its two readers as
 * functions, and the overload without arguments supplies the real ones. The path is built as text
 * only: nothing here checks that the folder exists or creates it.
 */
#include "engine/platform/PicturesFolder.h"

#include <cstdlib>
#include <sstream>

#include "engine/platform/FileUtil.h"

namespace eng {
namespace {

// Unset, empty and relative values all count as not given, so the caller moves on to its next
// source.
bool Absolute(const std::optional<std::string>& path) {
    return path && !path->empty() && path->front() == '/';
}

}  // namespace

std::optional<std::string> PicturesFolder::FromUserDirs(const std::string& text,
                                                        const std::string& home) {
    std::istringstream lines(text);
    std::optional<std::string> found;
    for (std::string line; std::getline(lines, line);) {
        // The key runs up to the opening quote, so an unquoted value, spaces around the equals
        // sign or a leading # make the line not match.
        const std::string key = "XDG_PICTURES_DIR=\"";
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        const size_t open = start + key.size();
        const size_t close = line.find('"', open);
        if (close == std::string::npos) continue;
        std::string value = line.substr(open, close - open);
        // The format allows only these two forms; $HOME alone is the home folder itself,
        // which xdg-user-dirs writes for a folder the player turned off.
        if (value.starts_with("$HOME/"))
            value = home + value.substr(5);
        else if (value.empty() || value.front() != '/')
            continue;
        // With home /home/u, "$HOME/Pics" gives /home/u/Pics, as substr(5) keeps the slash. A
        // later unusable line leaves this value in place.
        found = value;  // the last line wins, as in a shell
    }
    return found;
}

std::string PicturesFolder::Find(const Env& env, const Files& files) {
    if (auto direct = env("XDG_PICTURES_DIR"); Absolute(direct)) return *direct;
    const std::string home = env("HOME").value_or("");
    auto configHome = env("XDG_CONFIG_HOME");
    const std::string config = Absolute(configHome) ? *configHome : home + "/.config";
    if (auto text = files(config + "/user-dirs.dirs"))
        if (auto dir = FromUserDirs(*text, home)) return *dir;
    return home + "/Pictures";
}

std::string PicturesFolder::Find() {
    return Find(
        [](const std::string& name) -> std::optional<std::string> {
            const char* value = std::getenv(name.c_str());
            return value ? std::optional<std::string>(value) : std::nullopt;
        },
        [](const std::string& path) -> std::optional<std::string> {
            try {
                // A read that throws counts as no file, so the search ends at the default instead
                // of failing.
                return FileUtil::ReadAll(path, kMaxUserDirsBytes);
            } catch (const std::exception&) {
                return std::nullopt;
            }
        });
}

}  // namespace eng
