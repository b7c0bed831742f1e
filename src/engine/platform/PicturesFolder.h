#pragma once

#include <functional>
#include <optional>
#include <string>

namespace eng {

// The player's pictures folder, found the way the desktop's own programs find it: the
// XDG_PICTURES_DIR variable when it holds an absolute path, else the XDG_PICTURES_DIR line of
// user-dirs.dirs in the config home ($XDG_CONFIG_HOME, default ~/.config), else ~/Pictures.
class PicturesFolder {
  public:
    // Reads an environment variable (unset: nullopt).
    using Env = std::function<std::optional<std::string>(const std::string& name)>;
    // Reads a small text file (absent or unreadable: nullopt).
    using Files = std::function<std::optional<std::string>(const std::string& path)>;

    // user-dirs.dirs is a handful of lines; a longer file isn't one.
    static constexpr size_t kMaxUserDirsBytes = 64 * 1024;

    // The folder from these sources (tests give their own).
    static std::string Find(const Env& env, const Files& files);
    // The folder on this machine.
    static std::string Find();
    // The XDG_PICTURES_DIR of user-dirs.dirs text: "$HOME/..." or an absolute path, in
    // double quotes, as xdg-user-dirs writes it; nullopt when there is no usable line.
    static std::optional<std::string> FromUserDirs(const std::string& text,
                                                   const std::string& home);
};

}  // namespace eng
