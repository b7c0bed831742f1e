// Where the window opens: worked out on made-up displays, and kept in window.json.
#include <gtest/gtest.h>

#include "engine/platform/WindowGeometry.h"
#include "fixtures/TestSupport.h"

namespace {

using eng::IntRect;
using eng::WindowGeometry;
using Placement = WindowGeometry::Placement;

// First keeps this 9:16 ratio, and Choose enlarges a tiny saved window to a third of it, 180 x
// 320.
constexpr eng::Size kPortrait{540, 960};
// A 1366 x 768 laptop with a 27-pixel panel at the top, and a full HD screen to its right.
constexpr IntRect kLaptop{0, 27, 1366, 741};
constexpr IntRect kRight{1366, 0, 1920, 1080};

// The whole window, title bar included, lies on the display.
bool OnDisplay(const Placement& p, const IntRect& d) {
    // The rectangle leaves out the title bar, which sits above p.rect.y, so only the top edge
    // needs the allowance.
    return p.rect.x >= d.x && p.rect.y - WindowGeometry::kTitleBar >= d.y &&
           p.rect.x + p.rect.w <= d.x + d.w && p.rect.y + p.rect.h <= d.y + d.h;
}

// The height left under the title bar or the display's width limits the size, and fractions are
// dropped. On the laptop 741 - 40 leaves 701, the width is 701 * 540 / 960 = 394, and x is (1366 -
// 394) / 2 = 486. On the narrow display a width of 400 gives a height of 711, which in turn gives
// a width of 399; y is 40 + (1200 - 40 - 711) / 2 = 264.
TEST(WindowGeometryTest, TheFirstWindowIsTheLargestPortraitThatFitsCentred) {
    struct Case {
        const char* what;
        IntRect usable;
        IntRect expected;
    };
    const Case cases[] = {
        {"the laptop: the height decides", kLaptop, {486, 67, 394, 701}},
        {"full HD", {0, 0, 1920, 1080}, {667, 40, 585, 1040}},
        {"a narrow display: the width decides", {0, 0, 400, 1200}, {0, 264, 399, 711}},
        {"a display right of the primary", {1920, 0, 1080, 1920}, {1931, 40, 1057, 1880}},
    };
    for (const Case& c : cases) {
        const Placement p = WindowGeometry::First(c.usable, kPortrait);
        EXPECT_EQ(p.rect, c.expected) << c.what;
        EXPECT_FALSE(p.fullscreen) << c.what;
        EXPECT_TRUE(OnDisplay(p, c.usable)) << c.what;
    }
}

// Width and height are cut separately, so the ratio may change: 540 x 960 becomes 540 x 701 on the
// laptop. The window then moves only as far as it must. The one at 5000, 5000 ends at x 1366 - 540
// = 826 and y 27 + 40 = 67, on the first display.
TEST(WindowGeometryTest, AKeptWindowComesBackOnItsDisplayCutAndMovedOntoIt) {
    const std::vector<IntRect> displays{kLaptop, kRight};
    struct Case {
        const char* what;
        std::optional<Placement> saved;
        Placement expected;
    };
    const Case cases[] = {
        {"none kept: the first window", std::nullopt, {{486, 67, 394, 701}, false}},
        {"one that fits stays",
         Placement{{100, 100, 300, 500}, false},
         {{100, 100, 300, 500}, false}},
        // The old first window on this laptop: its title bar off the top.
        {"one above the top", Placement{{400, -56, 540, 960}, false}, {{400, 67, 540, 701}, false}},
        {"on the second display, full screen",
         Placement{{2000, 100, 600, 900}, true},
         {{2000, 100, 600, 900}, true}},
        {"on a display that's gone",
         Placement{{5000, 5000, 540, 960}, false},
         {{826, 67, 540, 701}, false}},
        {"smaller than the game is laid out for",
         Placement{{10, 100, 20, 30}, false},
         {{10, 100, 180, 320}, false}},
    };
    for (const Case& c : cases) {
        const Placement p = WindowGeometry::Choose(displays, c.saved, kPortrait);
        EXPECT_EQ(p, c.expected) << c.what;
        EXPECT_TRUE(OnDisplay(p, kLaptop) || OnDisplay(p, kRight)) << c.what;
    }
    EXPECT_EQ(WindowGeometry::Choose({}, std::nullopt, kPortrait).rect, (IntRect{0, 0, 540, 960}))
        << "no display known: SDL's own choice of the plain size";
}

// One capture runs through the whole test, so the check for no warnings has to come before the
// damaged files are loaded.
TEST(WindowGeometryTest, TheFileKeepsAPlacementAndADamagedOneIsIgnoredWithAWarning) {
    bctest::TempDir dir;
    const std::string file = dir / "window.json";
    bctest::LogCapture log;
    EXPECT_EQ(WindowGeometry::Load(file), std::nullopt) << "none yet";
    EXPECT_TRUE(log.Matching("window").empty()) << "a first start is nothing to warn about";

    // A negative x is a valid position and must survive the round trip, as must the full-screen
    // flag.
    const Placement kept{{-20, 35, 610, 1002}, true};
    ASSERT_TRUE(WindowGeometry::Save(file, kept));
    EXPECT_EQ(WindowGeometry::Load(file), kept);

    // The texts fail in turn on syntax, a missing height, a fraction, a zero width, a flag that
    // isn't a boolean, a number out of range, an array at the top, and a length over
    // kMaxFileBytes.
    const std::string cases[] = {
        "not json",
        R"({"x": 1, "y": 2, "width": 300})",
        R"({"x": 1.5, "y": 2, "width": 300, "height": 500})",
        R"({"x": 1, "y": 2, "width": 0, "height": 500})",
        R"({"x": 1, "y": 2, "width": 300, "height": 500, "fullscreen": "yes"})",
        R"({"x": 1000000000000, "y": 2, "width": 300, "height": 500})",
        R"([1, 2, 300, 500])",
        std::string(WindowGeometry::kMaxFileBytes + 1, ' '),
    };
    for (const std::string& text : cases) {
        bctest::WriteFile(file, text);
        // Warnings pile up in the capture, so each load is measured against the count just before
        // it.
        const size_t before = log.Matching("is ignored").size();
        EXPECT_EQ(WindowGeometry::Load(file), std::nullopt) << text.substr(0, 80);
        EXPECT_EQ(log.Matching("is ignored").size(), before + 1) << text.substr(0, 80);
    }
}

}  // namespace
