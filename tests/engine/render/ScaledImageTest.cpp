#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace {

struct Draw {
    const char* name;
    eng::Rect dest;
    eng::Color tint;
    std::optional<eng::IntRect> source;
    std::optional<eng::IntRect> clip;
};

// An image with hard edges and translucent parts, where a wrong scale or lost alpha shows.
eng::Texture* PatternImage(eng::Renderer& into) {
    auto painter = eng::Renderer::CreateOffscreen(37, 23);
    painter->Clear({0, 0, 0, 0});
    for (int x = 0; x < 37; x += 4)
        painter->FillRect({static_cast<float>(x), 0, 2, 23}, {1, 0.2f, 0.1f, 1});
    painter->FillRect({5, 5, 20, 9}, {0.1f, 0.4f, 1, 0.5f});
    const std::string dir = ::testing::TempDir() + "scaled-image-test/";
    std::filesystem::create_directories(dir);
    if (!painter->SavePNG(dir + "pattern.png")) return nullptr;
    return into.LoadImage(dir + "pattern.png");
}

std::vector<eng::Color32> Pixels(eng::Renderer& r) {
    std::vector<eng::Color32> out;
    const eng::Size size = r.outputSize();
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) out.push_back(r.ReadPixel(x, y));
    return out;
}

// SDL blends a copy at an image's own size with its fast blitter, whose rounding may differ
// from the rescaling one's by a step.
bool Close(eng::Color32 a, eng::Color32 b) {
    auto near = [](int x, int y) { return std::abs(x - y) <= 2; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

// Pixels of `got` found neither at their place in `want` nor within `reach` pixels: SDL's
// blended copy samples a rescaled image half a texel apart from its plain copy, so a kept
// copy may move a texel's edge by up to a texel's size on the output, never more, and never
// brings a colour of its own.
size_t FarOff(const std::vector<eng::Color32>& got, const std::vector<eng::Color32>& want,
              int width, int reach) {
    const int height = static_cast<int>(got.size()) / width;
    size_t off = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool near = false;
            for (int dy = -reach; dy <= reach && !near; ++dy)
                for (int dx = -reach; dx <= reach && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    near = nx >= 0 && ny >= 0 && nx < width && ny < height &&
                           Close(want[ny * width + nx], got[y * width + x]);
                }
            if (!near) ++off;
        }
    return off;
}

// An image drawn at the same size frame after frame is scaled once and then copied; the
// frames must look as the rescaling copy drew them.
TEST(ScaledImageTest, KeptScaledCopiesLookLikeRescaledOnes) {
    const Draw draws[] = {
        {"up, fractional place", {3.6f, 2.3f, 80.7f, 50.2f}, {1, 1, 1, 1}, {}, {}},
        {"down, tinted and translucent", {10, 60, 17.5f, 11.9f}, {0.5f, 1, 0.2f, 0.6f}, {}, {}},
        {"part of it", {40, 60, 45, 41}, {1, 1, 1, 1}, eng::IntRect{4, 3, 15, 11}, {}},
        {"clipped", {-7.2f, 90.5f, 111, 40}, {1, 1, 1, 0.8f}, {}, eng::IntRect{5, 95, 60, 20}},
    };
    for (const Draw& d : draws) {
        auto r = eng::Renderer::CreateOffscreen(90, 140);
        ASSERT_NE(r, nullptr);
        eng::Texture* image = PatternImage(*r);
        ASSERT_NE(image, nullptr);
        std::vector<eng::Color32> first;
        for (int frame = 0; frame < 3; ++frame) {
            r->Clear({0.3f, 0.3f, 0.3f, 1});
            r->SetClipRect(d.clip ? &*d.clip : nullptr);
            r->DrawTexture(*image, d.dest, d.tint, 0, d.source ? &*d.source : nullptr);
            r->SetClipRect(nullptr);
            const std::vector<eng::Color32> pixels = Pixels(*r);
            // A size seen once is drawn as it comes, then kept.
            EXPECT_EQ(r->scaledImagesKept(), frame == 0 ? 0u : 1u) << d.name;
            if (frame == 0) {
                first = pixels;
                continue;
            }
            const eng::IntRect from = d.source.value_or(eng::IntRect{0, 0, 37, 23});
            const int reach =
                static_cast<int>(std::ceil(std::max({d.dest.w / from.w, d.dest.h / from.h, 1.0f})));
            EXPECT_EQ(FarOff(pixels, first, r->outputSize().width, reach), 0u)
                << d.name << ", frame " << frame;
        }
    }
}

}  // namespace
