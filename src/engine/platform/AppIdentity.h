#pragma once

#include <string>

namespace eng {

// Who the running program is: the few facts about the game that the engine needs, described
// once by the program and handed in with Application::SetIdentity before anything else runs.
// The defaults describe no game in particular, so the engine works (and its tests run) without
// one.
struct AppIdentity {
    std::string name = "Untitled";  // the window title
    // The folder name of the game's files: its data folder ($XDG_DATA_HOME/<folder>) and its
    // installed assets (<prefix>/share/<folder>).
    std::string folder = "untitled";
    std::string assetsVariable;  // environment variable naming the assets folder; empty: none
    std::string version = "0.0.0";
    // The default window size in pixels; also the pixel space of pointer events and of a
    // camera until something draws through it.
    int width = 640;
    int height = 480;
};

}  // namespace eng
