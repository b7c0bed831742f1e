/*
 * Feeds script text to InputScript::Parse, which gives either a script or an error string, and
 * checks both sides of that result. Good scripts are examined through actions(), sorted by time,
 * and through Due(), which hands the actions out as the clock advances. Bad ones must name the
 * line and what is wrong with it. Load adds the path to such errors and refuses what isn't a
 * regular file within the size limit.
 */
#include <gtest/gtest.h>

#include "app/input/InputScript.h"
#include "fixtures/TestSupport.h"

namespace {

using QVBaseCore::InputScript;
using Kind = InputScript::Action::Kind;

TEST(InputScriptTest, ReadsEveryActionInTimeOrder) {
    auto parsed = InputScript::Parse(
        "# warm-up\n"
        "\n"
        "1.5 up 10 20   # release\n"
        "0.25 down 10.5 -3\n"
        "1 move 11 21\n"
        "1 key Left Shift  \n"
        "1 focus lost\n"
        "2 focus gained\n"
        "  3 quit\n");
    ASSERT_TRUE(std::holds_alternative<InputScript>(parsed)) << std::get<std::string>(parsed);
    // Moved out of the variant before actions() is taken, so the reference below points into the
    // same script that Due() later advances.
    InputScript script = std::get<InputScript>(std::move(parsed));
    const auto& a = script.actions();
    ASSERT_EQ(a.size(), 7u);
    EXPECT_EQ(a[0].kind, Kind::Down);
    EXPECT_DOUBLE_EQ(a[0].time, 0.25);
    EXPECT_FLOAT_EQ(a[0].x, 10.5f);
    EXPECT_FLOAT_EQ(a[0].y, -3.0f);
    EXPECT_EQ(a[0].line, 4);
    EXPECT_EQ(a[1].kind, Kind::Move);  // equal times keep the file's order
    EXPECT_EQ(a[2].kind, Kind::Key);
    // The spaces after the name are cut, the one inside it stays.
    EXPECT_EQ(a[2].key, "Left Shift");
    EXPECT_EQ(a[3].kind, Kind::FocusLost);
    EXPECT_EQ(a[4].kind, Kind::Up);
    EXPECT_EQ(a[5].kind, Kind::FocusGained);
    EXPECT_EQ(a[6].kind, Kind::Quit);
    EXPECT_EQ(a[6].line, 9);

    EXPECT_EQ(script.Due(0.1).size(), 0u);
    // The limit is inclusive: the action at 0.25 and the three at exactly 1 are due. That leaves
    // those at 1.5, 2 and 3 for the call with 10.
    EXPECT_EQ(script.Due(1.0).size(), 4u);
    EXPECT_EQ(script.Due(1.0).size(), 0u);  // each action is handed out once
    EXPECT_EQ(script.Due(10).size(), 3u);
    EXPECT_TRUE(script.Finished());
}

// A script saved by an editor that starts the file with a byte-order mark reads as if it had
// none; a mark anywhere else is still an error.
TEST(InputScriptTest, AByteOrderMarkAtTheStartIsSkipped) {
    // The mark is a literal of its own because a hex escape takes in all the hex digits that
    // follow: joined to "0.5", its last byte would swallow the 0.
    auto parsed = InputScript::Parse(
        "\xEF\xBB\xBF"
        "0.5 down 1 2\n1 quit\n");
    ASSERT_TRUE(std::holds_alternative<InputScript>(parsed)) << std::get<std::string>(parsed);
    const auto& a = std::get<InputScript>(parsed).actions();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].kind, Kind::Down);
    EXPECT_EQ(a[0].line, 1);
    EXPECT_TRUE(
        std::holds_alternative<std::string>(InputScript::Parse("0 quit\n\xEF\xBB\xBF"
                                                               "1 quit\n")));
}

// The 'ads' line is accepted but adds no action, so the second script still counts one, its quit.
TEST(InputScriptTest, AdsByHandIsASettingOfTheRunNotAnAction) {
    auto plain = InputScript::Parse("1 quit\n");
    auto byHand = InputScript::Parse("0 ads by-hand\n1 quit\n");
    ASSERT_TRUE(std::holds_alternative<InputScript>(plain));
    ASSERT_TRUE(std::holds_alternative<InputScript>(byHand));
    EXPECT_FALSE(std::get<InputScript>(plain).adsClosedByHand());
    EXPECT_TRUE(std::get<InputScript>(byHand).adsClosedByHand());
    EXPECT_EQ(std::get<InputScript>(byHand).actions().size(), 1u);
}

// Pad lines carry SDL's own names, whatever their case in the script.
TEST(InputScriptTest, ReadsPadButtonsAndAxes) {
    auto parsed =
        InputScript::Parse("0.5 pad A\n1 paddown dpleft\n1.5 padup dpleft\n2 axis LeftX -0.25\n");
    ASSERT_TRUE(std::holds_alternative<InputScript>(parsed)) << std::get<std::string>(parsed);
    const auto& a = std::get<InputScript>(parsed).actions();
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0].kind, Kind::PadPress);
    // Names are stored in lower case whatever the script wrote, so "A" comes back as "a" and
    // "LeftX" as "leftx".
    EXPECT_EQ(a[0].key, "a");
    EXPECT_EQ(a[1].kind, Kind::PadDown);
    EXPECT_EQ(a[1].key, "dpleft");
    EXPECT_EQ(a[2].kind, Kind::PadUp);
    EXPECT_EQ(a[3].kind, Kind::Axis);
    EXPECT_EQ(a[3].key, "leftx");
    EXPECT_FLOAT_EQ(a[3].value, -0.25f);
}

TEST(InputScriptTest, ABadLineIsNamedWithWhatIsWrong) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Number parsing is strict: a sign, a trailing letter, nan and inf are all refused as times,
    // and nan as a coordinate or an axis value too. Action words, unlike pad names, must match in
    // case, so "QUIT" is unknown.
    const Case cases[] = {
        {"1 quit\nsoon quit\n", "line 2: \"soon\" is not a time"},
        {"-0.5 quit\n", "line 1: \"-0.5\" is not a time"},
        {"1s quit\n", "line 1: \"1s\" is not a time"},
        {"nan quit\n", "line 1: \"nan\" is not a time"},
        {"inf quit\n", "line 1: \"inf\" is not a time"},
        {"\n\n2\n", "line 3: an action must follow the time"},
        {"1 tap 3 4\n", "line 1: unknown action \"tap\""},
        {"1 down 3\n", "line 1: 'down' needs two numbers"},
        {"1 move x 4\n", "line 1: 'move' needs two numbers"},
        {"1 up 3 nan\n", "line 1: 'up' needs two numbers"},
        {"1 focus\n", "line 1: 'focus' must be followed by 'lost' or 'gained'"},
        {"1 key\n", "line 1: 'key' needs the name of a key"},
        {"1 key   \n", "line 1: 'key' needs the name of a key"},
        {"1 focus away\n", "line 1: 'focus' must be followed by 'lost' or 'gained'"},
        {"1 quit now\n", "line 1: unexpected \"now\" at the end of the line"},
        {"1 down 1 2 3\n", "line 1: unexpected \"3\""},
        {"# ok\n1 QUIT\n", "line 2: unknown action \"QUIT\""},
        {"0 ads\n", "line 1: 'ads' must be followed by 'by-hand'"},
        {"0 ads auto\n", "line 1: 'ads' must be followed by 'by-hand'"},
        {"1 quit\n2.5 ads by-hand\n",
         "line 2: 'ads by-hand' holds for the whole run: its time must be 0"},
        {"0 ads by-hand now\n", "line 1: unexpected \"now\""},
        {"1 pad\n", "line 1: 'pad' needs the name of a pad button"},
        {"1 paddown jump\n", "line 1: 'paddown' needs the name of a pad button (a, b,"},
        {"1 padup a b\n", "line 1: unexpected \"b\""},
        {"1 axis leftz 0.5\n", "line 1: 'axis' needs the name of a pad axis (leftx,"},
        {"1 axis leftx\n", "line 1: 'axis leftx' needs a value from -1 to 1"},
        {"1 axis leftx 1.5\n", "line 1: 'axis leftx' needs a value from -1 to 1"},
        {"1 axis lefty nan\n", "line 1: 'axis lefty' needs a value from -1 to 1"},
    };
    for (const Case& c : cases) {
        auto parsed = InputScript::Parse(c.text);
        // Checked first because std::get on a variant that holds a script would throw.
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
        EXPECT_NE(std::get<std::string>(parsed).find(c.error), std::string::npos)
            << c.text << " gave: " << std::get<std::string>(parsed);
    }
}

TEST(InputScriptTest, LoadNamesTheFile) {
    bctest::TempDir dir;
    // The first line is good, so the error must come from the second and begin with the path;
    // rfind from position 0 returns 0 just when the text starts that way.
    bctest::WriteFile(dir / "s.txt", "0 quit\n1 jump\n");
    auto bad = InputScript::Load(dir / "s.txt");
    ASSERT_TRUE(std::holds_alternative<std::string>(bad));
    EXPECT_EQ(std::get<std::string>(bad).rfind(dir / "s.txt: line 2: ", 0), 0u)
        << std::get<std::string>(bad);
    // Only regular files of a sane size are read: /dev/zero would never end.
    bctest::WriteFile(dir / "huge.txt", std::string(InputScript::kMaxBytes + 1, '#'));
    struct Case {
        std::string path;
        std::string reason;
    };
    // Each error must hold the path as well as the reason, whichever check refused the file.
    const Case cases[] = {{dir / "none.txt", "no such file"},
                          {"/dev/zero", "not a regular file"},
                          {dir.path(), "Is a directory"},
                          {dir / "huge.txt", "holds more than 1048576 bytes"}};
    for (const Case& c : cases) {
        auto r = InputScript::Load(c.path);
        ASSERT_TRUE(std::holds_alternative<std::string>(r)) << c.path;
        const std::string& error = std::get<std::string>(r);
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
