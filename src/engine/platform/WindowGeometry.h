#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/IntRect.h"
#include "engine/core/Size.h"

namespace eng {

// Where the game's window opens: the rules (plain arithmetic on display areas, so they are
// tested without a display) and the file that keeps the player's last window. Rectangles are
// the window's inner area in desktop coordinates, as SDL places windows; the title bar the
// window manager adds sits above it, so kTitleBar is kept free above every window placed.
class WindowGeometry {
  public:
    struct Placement {
        IntRect rect;  // the windowed size and place (kept while full screen, to go back to)
        bool fullscreen = false;
        bool operator==(const Placement&) const = default;
    };

    // Room kept above a window for its title bar (no window manager's is taller).
    static constexpr int kTitleBar = 40;
    // The least window the game is laid out for; a smaller display gets what it has.
    static constexpr Size kMinSize{180, 320};
    static constexpr const char* kFileName = "window.json";
    // A longer window.json is damaged, not read.
    static constexpr size_t kMaxFileBytes = 4096;

    // The first window on a display with this usable area (the desktop less its panels): the
    // largest size of `aspect`'s shape whose title bar and inner area fit, centred.
    static Placement First(const IntRect& usable, Size aspect);
    // Where a window opens, given the usable area of each display (the first is the primary):
    // the saved placement on the display holding its centre (or sharing most of it; else the
    // primary), its size cut to that display and its place moved until the whole window and
    // its title bar are on it; without one, First on the primary display.
    static Placement Choose(const std::vector<IntRect>& displays,
                            const std::optional<Placement>& saved, Size aspect);

    // The placement kept in `path`: nullopt when there is none; a file that can't be read,
    // is too long or isn't a placement is nullopt too, with a warning in the engine log.
    static std::optional<Placement> Load(const std::string& path);
    // Keeps `placement` in `path` (replaced atomically); false, logged, when it can't.
    static bool Save(const std::string& path, const Placement& placement);
};

}  // namespace eng
