#pragma once

#include <functional>
#include <memory>
#include <string>

namespace eng {
class Renderer;
}

namespace QVBaseCore {

struct AppOptions;

// Whether the run has a window or runs headless, decided once and before anything that
// depends on it starts: the data directory, the log, the services (a headless run's ad SDK
// must run on the virtual clock, in step).
class RunMode {
  public:
    // Opens the game's window for a run with these options; null when none can be opened.
    using WindowFactory = std::function<std::unique_ptr<eng::Renderer>(const AppOptions&)>;
    // How long a run that fell back to headless plays by itself unless limited.
    static constexpr double kFallbackSeconds = 120;

    // The window of a run that asked for one, or null with `options` turned into the no-display
    // demo: headless, playing by itself, for kFallbackSeconds unless limited; a warning says
    // so. A headless run gets null and keeps its options. The one place a run's window opens:
    // GameApp::Prepare calls it before anything depends on the mode, and the host draws into
    // what it returned (offscreen when null).
    static std::unique_ptr<eng::Renderer> OpenWindowOrFallBack(AppOptions& options,
                                                               const WindowFactory& open);
    // The real window factory: the application identity's title, and the place WindowFile
    // keeps (clamped to the display it opens on), else the largest window of the identity's
    // shape that fits the primary display; --fullscreen or --windowed over the kept state.
    static WindowFactory DefaultWindow();
    // Where the window's last place is kept: the config folder's (the --data-dir folder's)
    // window.json.
    static std::string WindowFile(const AppOptions& options);
};

}  // namespace QVBaseCore
