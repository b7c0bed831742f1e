// Text measuring keeps what it measured: a size read again, after many others, is the size of
// that text in that font, at that size.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Fonts.h"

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

}  // namespace
