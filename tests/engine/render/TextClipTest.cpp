#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Renderer.h"

namespace {

// Texts out of the clip are skipped before they are rasterised; one whose glyphs or outline
// reach into the clip by a single pixel must still draw exactly as an unclipped text does
// there. Clips are laid just past each side of the text, for each anchor, with and without
// an outline.
TEST(TextClipTest, SkipsOnlyTextsWhollyOutsideTheClip) {
    struct Case {
        const char* name;
        eng::TextStyle::Align align;
        eng::TextStyle::VAlign valign;
        int outline;
    } cases[] = {
        {"left top", eng::TextStyle::Align::Left, eng::TextStyle::VAlign::Top, 0},
        {"centre middle, outlined", eng::TextStyle::Align::Center, eng::TextStyle::VAlign::Middle,
         3},
        {"right bottom, outlined", eng::TextStyle::Align::Right, eng::TextStyle::VAlign::Bottom, 2},
    };
    constexpr int kSize = 160;
    auto r = eng::Renderer::CreateOffscreen(kSize, kSize);
    ASSERT_NE(r, nullptr);
    auto frame = [&] {
        std::vector<eng::Color32> px;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) px.push_back(r->ReadPixel(x, y));
        return px;
    };
    for (const Case& c : cases) {
        eng::TextStyle style;
        style.size = 30;
        style.color = {1, 0.8f, 0.2f, 1};
        style.outlineColor = {0.1f, 0.2f, 0.9f, 1};
        style.outline = c.outline;
        style.align = c.align;
        style.valign = c.valign;
        const eng::Vec2 at{80, 80};
        r->SetClipRect(nullptr);
        r->Clear({0, 0, 0, 1});
        r->DrawText("Wy#9", at, style);
        const std::vector<eng::Color32> whole = frame();
        // The painted box of the unclipped text.
        int x0 = kSize, y0 = kSize, x1 = -1, y1 = -1;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (whole[y * kSize + x] != eng::Color32{0, 0, 0, 255}) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y);
                    x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        ASSERT_GE(x1, x0) << c.name << ": nothing drawn";
        const eng::IntRect clips[] = {
            {x1, 0, 4, kSize}, {x1 + 1, 0, 4, kSize}, {x0 - 3, 0, 4, kSize}, {x0 - 4, 0, 4, kSize},
            {0, y1, kSize, 4}, {0, y1 + 1, kSize, 4}, {0, y0 - 3, kSize, 4}, {0, y0 - 4, kSize, 4},
        };
        for (const eng::IntRect& clip : clips) {
            r->SetClipRect(nullptr);
            r->Clear({0, 0, 0, 1});
            r->SetClipRect(&clip);
            r->DrawText("Wy#9", at, style);
            r->SetClipRect(nullptr);
            const std::vector<eng::Color32> got = frame();
            int wrong = 0;
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) {
                    const bool in =
                        x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
                    const eng::Color32 want =
                        in ? whole[y * kSize + x] : eng::Color32{0, 0, 0, 255};
                    wrong += got[y * kSize + x] != want;
                }
            EXPECT_EQ(wrong, 0) << c.name << ", clip at " << clip.x << "," << clip.y;
        }
    }
}

}  // namespace
