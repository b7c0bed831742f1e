/*
 * Checks how a text of batch runs becomes a list of runs, and how each run becomes the options the
 * program plays with. Parse and Load return a variant holding either the runs or an error message,
 * so each test first asserts which one it got before reading it. A run read from the text is then
 * laid over a base set of options. The refusal cases pin the accepted ranges and the wording that
 * leads a user to the bad line.
 */
#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "app/host/BatchFile.h"

namespace {

using QVBaseCore::AppOptions;
using QVBaseCore::BatchFile;
using Player = BatchFile::Player;

TEST(BatchFileTest, ReadsEveryRunWithItsLineAndPlaysItAsItsOptionsSay) {
    auto parsed = BatchFile::Parse(
        "# the report's runs\n"
        "\n"
        "1 1 tap no-videos 0\r\n"
        "  15 11   steer videos 4294967295  \n"
        "7 3 person videos 12\n"
        "4 2 tap videos 3 5");
    // The message's std::get would throw on a successful parse, but gtest evaluates streamed text
    // only when the assertion fails.
    ASSERT_TRUE(std::holds_alternative<std::vector<BatchFile::Run>>(parsed))
        << std::get<std::string>(parsed);
    const auto& runs = std::get<std::vector<BatchFile::Run>>(parsed);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].line, 3);
    EXPECT_EQ(runs[0].player, Player::Tap);
    EXPECT_FALSE(runs[0].videos);
    EXPECT_EQ(runs[1].top, 15);
    EXPECT_EQ(runs[1].bottom, 11);
    // The largest 32-bit unsigned value must survive whole; one more is refused in the test below.
    EXPECT_EQ(runs[1].seed, 4294967295u);
    EXPECT_EQ(runs[2].player, Player::Person);
    EXPECT_EQ(runs[2].line, 5);
    EXPECT_EQ(runs[2].level, 1) << "a fresh save unless the line says";
    EXPECT_EQ(runs[3].level, 5);

    // The seconds stand for settings a batch line can't give: they must come through from the base
    // unchanged.
    AppOptions base;
    base.seconds = 60;
    const AppOptions steer = runs[1].Options(base);
    EXPECT_TRUE(steer.headless && steer.autoplay && steer.steer && !steer.person);
    EXPECT_FALSE(steer.noOffers);
    EXPECT_EQ(steer.views, (std::vector<int>{15, 11}));
    EXPECT_EQ(steer.seed, 4294967295u);
    EXPECT_EQ(steer.seconds, 60);
    const AppOptions tap = runs[0].Options(base);
    // The tap player is autoplay with neither other style set, and no-videos turns into noOffers.
    EXPECT_TRUE(tap.autoplay && !tap.steer && !tap.person && tap.noOffers);
}

TEST(BatchFileTest, ABadLineIsRefusedNamingItAndWhatIsWrong) {
    const struct {
        const char* text;
        // Only a part of the message, so some cases leave out the line prefix.
        const char* error;
    } cases[] = {
        {"", "no run in it"},
        {"# only a comment\n\n", "no run in it"},
        {"1 1 tap no-videos 1\n1 1 tap\n", "line 2: needs 5 or 6 words"},
        {"1 1 tap no-videos 1 2 3\n", "line 1: needs 5 or 6 words"},
        {"1 1 tap no-videos 1 0\n", "line 1: the level \"0\" is not 1 to 1000000"},
        {"1 1 tap no-videos 1 1000001\n", "the level \"1000001\""},
        {"1 1 tap no-videos 1 x\n", "the level \"x\""},
        {"0 1 tap videos 1\n", "line 1: the top view \"0\" is not 1 to 15"},
        {"16 1 tap videos 1\n", "the top view \"16\""},
        {"1x 1 tap videos 1\n", "the top view \"1x\""},
        {"1 12 tap videos 1\n", "the bottom view \"12\" is not 1 to 11"},
        {"1 +1 tap videos 1\n", "the bottom view \"+1\""},
        {"1 1 Tap videos 1\n", "the player \"Tap\" is not tap, steer or person"},
        {"1 1 tap yes 1\n", "\"yes\" is neither videos nor no-videos"},
        {"1 1 tap videos -1\n", "the seed \"-1\" is not a whole number"},
        {"1 1 tap videos 4294967296\n", "the seed \"4294967296\""},
        {"1 1 tap videos 1.5\n", "the seed \"1.5\""},
        {"1 1 tap videos 1 2 # a note\n", "needs 5 or 6 words"},
        {"1 1 tap \x01videos 1\n", "is neither videos nor no-videos"},
    };
    for (const auto& c : cases) {
        auto parsed = BatchFile::Parse(c.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
        EXPECT_NE(std::get<std::string>(parsed).find(c.error), std::string::npos)
            << c.text << " gave: " << std::get<std::string>(parsed);
    }
}

TEST(BatchFileTest, AFileThatIsNotThereOrTooLargeIsNamed) {
    auto missing = BatchFile::Load("/nonexistent/runs.txt");
    ASSERT_TRUE(std::holds_alternative<std::string>(missing));
    EXPECT_NE(std::get<std::string>(missing).find("/nonexistent/runs.txt"), std::string::npos);
    // A directory exists but holds no runs to read; just the refusal is checked, not its wording.
    auto folder = BatchFile::Load("/");
    EXPECT_TRUE(std::holds_alternative<std::string>(folder));
}

}  // namespace
