#include <gtest/gtest.h>

#include "engine/input/WindowEvents.h"
#include "engine/platform/Application.h"

namespace {

TEST(WindowEventsTest, TheSameShareOfTheFieldIsTheSameDistanceAtEveryWindowSize) {
    // A drag across a quarter of the field, from its left edge: a quarter of the default width
    // whether the window is the default size, twice as big, or a letterboxed full screen.
    const float width = static_cast<float>(eng::Application::identity().width);
    const float height = static_cast<float>(eng::Application::identity().height);
    struct Case {
        int w, h;
        float left, top, fieldWidth;  // the field in the window
    };
    for (const Case c : {Case{540, 960, 0, 0, 540}, Case{1080, 1920, 0, 0, 1080},
                         Case{1920, 1080, 656, 0, 607.5f}, Case{540, 1200, 0, 120, 540}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const auto m = eng::WindowEvents::Mapping(c.w, c.h);
        EXPECT_NEAR(m.X(c.left), 0, 1);
        EXPECT_NEAR(m.X(c.left + c.fieldWidth / 4) - m.X(c.left), width / 4, 1);
        EXPECT_NEAR(m.Y(c.top), 0, 1);
        EXPECT_NEAR(m.Y(c.top + c.fieldWidth * height / width) - m.Y(c.top), height, 2);
    }
}

}  // namespace
