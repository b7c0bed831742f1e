// Text measuring keeps what it measured: a size read again, after many others, is the size of
// that text in that font, at that size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextStyle.h"
#include "fixtures/FontConfigFixture.h"

namespace {

using eng::Fonts;

TEST(Fonts, MeasuresAgainAlikeAndTellsFontsSizesAndTextsApart) {
    const eng::Size base = Fonts::Measure("Level 12", "sans", 20, false);
    ASSERT_GT(base.width, 0);
    ASSERT_GT(base.height, 0);
    struct Case {
        const char* what;
        eng::Size size;
    };
    const Case differ[] = {
        {"larger", Fonts::Measure("Level 12", "sans", 40, false)},
        {"bold", Fonts::Measure("Level 12", "sans", 20, true)},
        {"longer text", Fonts::Measure("Level 123", "sans", 20, false)},
    };
    for (const Case& c : differ) EXPECT_NE(c.size.width, base.width) << c.what;
    // More different texts than are kept, then the first one again.
    for (int i = 0; i < 5000; ++i) Fonts::Measure(std::to_string(i), "sans", 20, false);
    const eng::Size again = Fonts::Measure("Level 12", "sans", 20, false);
    EXPECT_EQ(again.width, base.width);
    EXPECT_EQ(again.height, base.height);
    EXPECT_EQ(Fonts::Measure("", "sans", 20, false).width, 0);
}

// A system that keeps its fonts elsewhere (the Debian paths not tried): fontconfig finds them
// by family in the folders its configuration names; with none installed, nothing is found.
TEST(Fonts, FindsTheFamiliesThroughFontconfigWhereverTheyAre) {
    struct Case {
        const char* what;
        std::vector<std::string> files;  // copied into the configuration's font folder
        const char* sans;                // the file found for DejaVu Sans, regular
        const char* display;             // and for the display family
    };
    const Case cases[] = {
        {"both families",
         {"dejavu/DejaVuSans.ttf", "dejavu/DejaVuSans-Bold.ttf", "quicksand/Quicksand-Medium.ttf",
          "quicksand/Quicksand-Bold.ttf"},
         "DejaVuSans.ttf",
         "Quicksand-Medium.ttf"},
        {"DejaVu alone: it draws the display texts too",
         {"dejavu/DejaVuSans.ttf", "dejavu/DejaVuSans-Bold.ttf"},
         "DejaVuSans.ttf",
         "DejaVuSans.ttf"},
        {"Quicksand alone: it draws the plain texts too",
         {"quicksand/Quicksand-Medium.ttf", "quicksand/Quicksand-Bold.ttf"},
         "Quicksand-Medium.ttf",
         "Quicksand-Medium.ttf"},
        {"no font of either family (only a serif)", {"dejavu/DejaVuSerif.ttf"}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bctest::FontConfigFixture fonts(c.files);
        const Fonts::Found found = Fonts::Locate();
        auto name = [](const std::string& path) {
            return std::filesystem::path(path).filename().string();
        };
        EXPECT_EQ(name(found.sans.regular), c.sans);
        EXPECT_EQ(name(found.display.regular), c.display);
        if (*c.sans) {
            for (const std::string& file :
                 {found.sans.regular, found.sans.bold, found.display.bold})
                EXPECT_EQ(file.rfind(fonts.dir, 0), 0u) << file << " is not the copy";
            EXPECT_NE(found.sans.bold.find("Bold"), std::string::npos) << found.sans.bold;
            EXPECT_NE(found.display.bold.find("Bold"), std::string::npos) << found.display.bold;
        }
    }
}

}  // namespace

// The gaps between the figures of a number, as drawn: the display font's 4 has side bearings
// twice the other figures' and no kerning, so "1984" read as "198 4" until the layout drew it
// closer to its neighbours.
namespace {

// Widths of the runs of empty columns between inked ones across the drawn text (alpha of the
// drawn white over black: any channel above a quarter counts as ink).
std::vector<int> InkGaps(eng::Renderer& r, int width, int height) {
    std::vector<int> gaps;
    int run = -1;  // -1 before the first ink
    for (int x = 0; x < width; ++x) {
        bool ink = false;
        for (int y = 0; y < height && !ink; ++y) ink = r.ReadPixel(x, y).r > 64;
        if (ink) {
            if (run > 0) gaps.push_back(run);
            run = 0;
        } else if (run >= 0) {
            ++run;
        }
    }
    return gaps;
}

TEST(Fonts, TheFiguresOfANumberAreEvenlySpacedWhateverTheFigure) {
    struct Case {
        const char* text;
        const char* usual;  // the same with a figure of usual bearings in place of the 4
        bool outlined;
    };
    for (const Case c : {Case{"848", "888", false}, Case{"848", "888", true},
                         Case{"141", "181", false}, Case{"1944", "1988", false}}) {
        SCOPED_TRACE(std::string(c.text) + (c.outlined ? " outlined" : ""));
        auto renderer = eng::Renderer::CreateOffscreen(600, 200);
        eng::TextStyle style;
        style.family = "display";
        style.bold = true;
        style.size = 120;
        style.color = {1, 1, 1, 1};
        if (c.outlined) {
            style.outline = 4;
            style.outlineColor = {0, 0, 0, 1};
        }
        auto gapsOf = [&](const char* text) {
            renderer->Clear({0, 0, 0, 1});
            renderer->DrawText(text, {20, 20}, style);
            renderer->Flush();
            return InkGaps(*renderer, 600, 200);
        };
        const std::vector<int> gaps = gapsOf(c.text), usual = gapsOf(c.usual);
        ASSERT_EQ(gaps.size(), usual.size());
        for (size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], usual[i], 2) << i;
        // What is measured is what is drawn.
        eng::TextStyle plain = style;
        plain.outline = 0;
        EXPECT_EQ(Fonts::Measure(c.text, "display", 120, true).width,
                  static_cast<int>(renderer->MeasureText(c.text, plain).x));
    }
}

}  // namespace
