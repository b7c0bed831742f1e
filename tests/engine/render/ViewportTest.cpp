#include <gtest/gtest.h>

#include "engine/render/Viewport.h"

namespace {

TEST(Viewport, LetterboxIsTheLargestCentredPortraitRectangle) {
    struct Case {
        int w, h;
        eng::Viewport want;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},
        {1920, 1080, {656, 0, 608, 1080}},  // landscape: bars left and right
        {540, 1200, {0, 120, 540, 960}},    // taller than 9:16: bars above and below
        {0, -5, {0, 0, 1, 1}},              // a collapsed output still gets a pixel
    };
    for (const Case& c : cases) {
        const eng::Viewport r = eng::Viewport::Letterbox(c.w, c.h);
        EXPECT_EQ(r, c.want) << c.w << "x" << c.h << " gave " << r.x << "," << r.y << " " << r.w
                             << "x" << r.h;
    }
}

}  // namespace
