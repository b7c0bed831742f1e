// The window opens where it is placed and comes back there from full screen (on SDL's dummy
// video driver, asked for by name so that it counts as a display).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Renderer.h"

namespace {

using eng::IntRect;
using Placement = eng::WindowGeometry::Placement;

TEST(WindowPlacementTest, AWindowOpensAtItsPlacementAndLeavesFullScreenBackThere) {
    struct Case {
        const char* what;
        bool fullscreen;
    };
    for (const Case c : {Case{"windowed", false}, Case{"full screen", true}}) {
        SCOPED_TRACE(c.what);
        std::vector<IntRect> seen;
        const IntRect at{30, 60, 200, 300};
        eng::Renderer::WindowOptions options;
        options.title = "Placement Test";
        options.vsync = false;
        options.place = [&](const std::vector<IntRect>& displays) {
            seen = displays;
            return Placement{at, c.fullscreen};
        };
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        auto window = eng::Renderer::CreateWindowed(options);
        unsetenv("SDL_VIDEODRIVER");
        if (!window) GTEST_SKIP() << "SDL has no dummy video driver here";
        ASSERT_FALSE(seen.empty()) << "the displays' usable areas are offered";
        EXPECT_FALSE(seen.front().empty());
        EXPECT_EQ(window->fullscreen(), c.fullscreen);
        // What the next start keeps: the windowed place, also while full screen.
        EXPECT_EQ(window->placement(), (Placement{at, c.fullscreen}));
        window->SetFullscreen(!c.fullscreen);
        window->SetFullscreen(c.fullscreen);
        window->SetFullscreen(false);
        EXPECT_EQ(window->placement(), (Placement{at, false}));
    }
}

}  // namespace
