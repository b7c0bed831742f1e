// Text measuring keeps what it measured: a size read again, after many others, is the size of
// that text in that font, at that size.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Fonts.h"

namespace {

using eng::Fonts;

TEST(Fonts, MeasuresAgainAlikeAndTellsFontsSizesAndTextsApart) {
    const SDL_Point base = Fonts::Measure("Level 12", "sans", 20, false);
    ASSERT_GT(base.x, 0);
    ASSERT_GT(base.y, 0);
    struct Case {
        const char* what;
        SDL_Point size;
    };
    const Case differ[] = {
        {"larger", Fonts::Measure("Level 12", "sans", 40, false)},
        {"bold", Fonts::Measure("Level 12", "sans", 20, true)},
        {"longer text", Fonts::Measure("Level 123", "sans", 20, false)},
    };
    for (const Case& c : differ) EXPECT_NE(c.size.x, base.x) << c.what;
    // More different texts than are kept, then the first one again.
    for (int i = 0; i < 5000; ++i) Fonts::Measure(std::to_string(i), "sans", 20, false);
    const SDL_Point again = Fonts::Measure("Level 12", "sans", 20, false);
    EXPECT_EQ(again.x, base.x);
    EXPECT_EQ(again.y, base.y);
    EXPECT_EQ(Fonts::Measure("", "sans", 20, false).x, 0);
}

}  // namespace
