/*
 * Sends pointer, key, pad, focus and quit events through an InputRecorder, parses the file it
 * leaves with InputScript and compares the two, number for number. The recorder lives in an inner
 * block, so it is destroyed before the file is read. A second test checks that a path that can't
 * be opened gives an error naming it.
 */
#include <gtest/gtest.h>

#include "app/input/InputRecorder.h"
#include "app/input/InputScript.h"
#include "fixtures/TestSupport.h"

namespace {

using QVBaseCore::InputRecorder;
using QVBaseCore::InputScript;
using Kind = InputScript::Action::Kind;

// What the recorder writes reads back as the very numbers and names it was given: times of a
// clock summed from 1/60 steps, fractional pixels, key names with spaces.
TEST(InputRecorderTest, WhatItWritesReadsBackExactly) {
    bctest::TempDir dir;
    const std::string path = dir / "record.txt";
    double t = 0;
    // The sum carries the rounding of 137 additions, so it has no short decimal form: a recorder
    // that wrote too few digits would give back another number.
    for (int i = 0; i < 137; ++i) t += 1.0 / 60;
    {
        std::string error;
        auto rec = InputRecorder::Open(path, 4242, error);
        ASSERT_TRUE(rec) << error;
        rec->Record(t, eng::PointerEvent{eng::PointerEvent::Type::Down, 270.333f, 611.1f});
        rec->Record(t, eng::PointerEvent{eng::PointerEvent::Type::Move, 1e-7f, 959.99f});
        rec->Record(t + 1.0 / 60, eng::PointerEvent{eng::PointerEvent::Type::Up, 3, 4});
        rec->Record(t + 1.0 / 60, eng::KeyEvent{"Left Shift"});
        rec->Record(t + 1.0 / 60, eng::KeyEvent{"#"});  // a comment to a script: left out
        rec->Record(t + 0.25, eng::PadEvent{eng::PadEvent::Type::Press, "start"});
        rec->Record(t + 0.25, eng::PadEvent{eng::PadEvent::Type::Down, "dpright"});
        rec->Record(t + 0.3, eng::PadEvent{eng::PadEvent::Type::Up, "dpright"});
        rec->Record(t + 0.3, eng::PadEvent{eng::PadEvent::Type::Axis, "leftx", -0.37f});
        rec->Focus(t + 0.5, false);
        rec->Focus(t + 0.75, true);
        rec->Quit(t + 1);
    }
    const std::string text = bctest::ReadFile(path);
    // The text holds the arguments for a replay with the seed given to Open, and the parser must
    // pass over them without an action or an error.
    EXPECT_NE(text.find("--headless --seed 4242 --script " + path), std::string::npos) << text;

    auto parsed = InputScript::Parse(text);
    // The streamed std::get runs only when the assertion fails; on success the variant holds no
    // string and it would throw.
    ASSERT_TRUE(std::holds_alternative<InputScript>(parsed)) << std::get<std::string>(parsed);
    const auto& a = std::get<InputScript>(parsed).actions();
    // Twelve events went in and eleven come out, because the "#" key was left out.
    ASSERT_EQ(a.size(), 11u) << text;
    EXPECT_EQ(a[0].kind, Kind::Down);
    EXPECT_EQ(a[0].time, t);  // exactly, not nearly
    EXPECT_EQ(a[0].x, 270.333f);
    EXPECT_EQ(a[0].y, 611.1f);
    EXPECT_EQ(a[1].kind, Kind::Move);
    EXPECT_EQ(a[1].x, 1e-7f);
    EXPECT_EQ(a[2].kind, Kind::Up);
    EXPECT_EQ(a[2].time, t + 1.0 / 60);
    EXPECT_EQ(a[3].kind, Kind::Key);
    EXPECT_EQ(a[3].key, "Left Shift");
    EXPECT_EQ(a[4].kind, Kind::PadPress);
    EXPECT_EQ(a[4].key, "start");
    EXPECT_EQ(a[5].kind, Kind::PadDown);
    EXPECT_EQ(a[6].kind, Kind::PadUp);
    EXPECT_EQ(a[6].key, "dpright");
    EXPECT_EQ(a[7].kind, Kind::Axis);
    EXPECT_EQ(a[7].value, -0.37f);
    EXPECT_EQ(a[8].kind, Kind::FocusLost);
    EXPECT_EQ(a[9].kind, Kind::FocusGained);
    EXPECT_EQ(a[10].kind, Kind::Quit);
    EXPECT_EQ(a[10].time, t + 1);
}

// The directory doesn't exist, so the file can't be created there.
TEST(InputRecorderTest, AnUnwritablePathIsAnError) {
    std::string error;
    EXPECT_FALSE(InputRecorder::Open("/nonexistent/dir/record.txt", 1, error));
    EXPECT_NE(error.find("/nonexistent/dir/record.txt"), std::string::npos) << error;
}

}  // namespace
