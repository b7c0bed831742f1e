// The pictures folder is found where the desktop keeps it.
#include <gtest/gtest.h>

#include <map>

#include "engine/platform/PicturesFolder.h"

namespace {

using eng::PicturesFolder;

// Checks the order in which the pictures folder is looked for, and which values are passed over on
// the way. Find gets its two sources as functions, one for variables and one for reading a file,
// so each case supplies both from its own table and the real home folder is never consulted.
TEST(PicturesFolderTest, TheVariableThenUserDirsThenPicturesInTheHomeFolder) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        std::optional<std::string> userDirs;  // the text of ~/.config/user-dirs.dirs
        std::string expected;
    };
    // With HOME at /home/p the second line gives /home/p/Bilder. The desktop line before it must
    // be skipped, not taken as the first path found.
    const std::string german =
        "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
        "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    const Case cases[] = {
        {"the variable",
         {{"HOME", "/home/p"}, {"XDG_PICTURES_DIR", "/data/pics"}},
         german,
         "/data/pics"},
        {"a relative variable counts as unset",
         {{"HOME", "/home/p"}, {"XDG_PICTURES_DIR", "pics"}},
         german,
         "/home/p/Bilder"},
        {"user-dirs.dirs", {{"HOME", "/home/p"}}, german, "/home/p/Bilder"},
        {"an absolute path there",
         {{"HOME", "/home/p"}},
         "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"/srv/photos\"\n",
         "/srv/photos"},
        {"a folder turned off ($HOME) or malformed lines",
         {{"HOME", "/home/p"}},
         "XDG_PICTURES_DIR=\"$HOME\"\nXDG_PICTURES_DIR=\"\"\nXDG_PICTURES_DIR=\"unclosed\n"
         "XDG_PICTURES_DIR=\"relative/dir\"\n",
         "/home/p/Pictures"},
        {"no user-dirs.dirs", {{"HOME", "/home/p"}}, std::nullopt, "/home/p/Pictures"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> read;
        const std::string found = PicturesFolder::Find(
            [&](const std::string& name) -> std::optional<std::string> {
                auto it = c.env.find(name);
                return it == c.env.end() ? std::nullopt : std::optional(it->second);
            },
            [&](const std::string& path) {
                read.push_back(path);
                // nullopt plays the part of a file that isn't there, which differs from one with
                // no usable line.
                return c.userDirs;
            });
        EXPECT_EQ(found, c.expected) << c.what;
        // When the variable already decides, the file need not be read, so its path is checked
        // only if something was.
        if (!read.empty()) {
            EXPECT_EQ(read.front(), "/home/p/.config/user-dirs.dirs") << c.what;
        }
    }
}

}  // namespace
