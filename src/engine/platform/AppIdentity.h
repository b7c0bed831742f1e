#pragma once

#include <string>
#include <vector>

namespace eng {

// Who the running program is: the few facts about the game that the engine needs, described
// once by the program and handed in with Application::SetIdentity before anything else runs.
// The defaults describe no game in particular, so the engine works (and its tests run) without
// one.
struct AppIdentity {
    std::string name = "Untitled";  // the window title
    // The folder name of the player's files: $XDG_DATA_HOME/<folder>, $XDG_CONFIG_HOME/<folder>
    // and $XDG_STATE_HOME/<folder>.
    std::string folder = "untitled";
    std::string assetsVariable;  // environment variable naming the assets folder; empty: none
    // Where the installed assets are, relative to the folder of the program ("../share/games/
    // untitled"); empty: nowhere but the program's own "assets" folder (a build tree).
    std::string assetsFromProgram;
    // The window's icon, a PNG: paths relative to the program's folder, the first present one
    // is used (the installed icon, then a build tree's); none: the window has no icon.
    std::vector<std::string> iconsFromProgram;
    // The message catalogues: <folder>/<language>/LC_MESSAGES/<textDomain>.mo, for each folder
    // relative to the program's folder (the installed share/locale, then a build tree's), the
    // first holding the language wins; an absolute folder is used as it stands. No domain: the
    // game's texts show as written.
    std::string textDomain;
    std::vector<std::string> localesFromProgram;
    std::string version = "0.0.0";
    // The desktop entry's id (its file name less ".desktop"): the window's Wayland app id, so
    // the desktop matches the window to its entry (icon, name, dock); empty: SDL's default.
    std::string desktopId;
    // The default window size in pixels; also the pixel space of pointer events and of a
    // camera until something draws through it.
    int width = 640;
    int height = 480;
};

}  // namespace eng
