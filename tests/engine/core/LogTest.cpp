// The run's log file: opened with the first line, timestamped, with the run's header ahead of
// it; the terminal gets only what needs attention.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "fixtures/TestSupport.h"

namespace {

// Splits the file at newlines; the newline that ends the last line adds no empty entry, so the
// size is the number of lines logged.
std::vector<std::string> LinesOf(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(bctest::ReadFile(path));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

TEST(LogTest, ARunThatLogsNothingKeepsThePreviousLogs) {
    bctest::TempDir dir;
    const std::string log = dir / "game.log";
    bctest::WriteFile(log, "last run\n");
    bctest::WriteFile(log + ".1", "the run before\n");
    ASSERT_TRUE(eng::Log::OpenFileForRun(log));
    // The header is held back until a message follows it. Closing now must leave both files as
    // they were, or a run with nothing to say would push a useful log out.
    eng::Log::Header("Game 1.0, video none");
    eng::Log::CloseFile();
    EXPECT_EQ(bctest::ReadFile(log), "last run\n");
    EXPECT_EQ(bctest::ReadFile(log + ".1"), "the run before\n");

    ASSERT_TRUE(eng::Log::OpenFileForRun(log));
    eng::Log::Header("Game 1.0, video none");
    // The first message is what opens the file: "last run" moves to ".1", taking the place of "the
    // run before", and the waiting header is written ahead of the warning.
    eng::Log::Warning("something to see");
    eng::Log::Info("and a detail");
    eng::Log::CloseFile();
    EXPECT_EQ(bctest::ReadFile(log + ".1"), "last run\n");
    const auto lines = LinesOf(log);
    ASSERT_EQ(lines.size(), 3u);
    // Date, time to the millisecond and one space. regex_match must fit the whole line, so stray
    // text at either end fails too.
    const std::string stamp = R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} )";
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(stamp + R"(\[info\] Game 1\.0, video none)")))
        << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(stamp + R"(\[warning\] something to see)")))
        << lines[1];
    EXPECT_TRUE(std::regex_match(lines[2], std::regex(stamp + R"(\[info\] and a detail)")))
        << lines[2];

    // A folder that doesn't exist is reported by the call itself, before any message is logged.
    EXPECT_FALSE(eng::Log::OpenFileForRun(dir / "no/such/folder/game.log"));
}

// A message quoting a path or a player's file stays one line, and a terminal escape in it is
// shown, not obeyed.
TEST(LogTest, AMessageIsOneLineWhateverItQuotes) {
    // Pairs of raw text and what is shown. The fourth gives its length, 13, because a string built
    // from the bare literal would end at the NUL. Tabs, UTF-8 and single backslashes pass
    // unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"a\nb", "a\\nb"},
        {"crlf\r\n", "crlf\\r\\n"},
        {"\x1b[2Jclear", "\\x1b[2Jclear"},
        {std::string("nul\0bel\a del\x7f", 13), "nul\\x00bel\\x07 del\\x7f"},
        {"tab\tand UTF-8 \xc3\xa9 and C:\\dir", "tab\tand UTF-8 \xc3\xa9 and C:\\dir"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(eng::Printable(text), shown) << shown;

    bctest::TempDir dir;
    const std::string log = dir / "game.log";
    ASSERT_TRUE(eng::Log::OpenFileForRun(log));
    eng::Log::Error("can't read /tmp/two\nlines: gone");
    eng::Log::CloseFile();
    const auto lines = LinesOf(log);
    ASSERT_EQ(lines.size(), 1u) << bctest::ReadFile(log);
    EXPECT_NE(lines[0].find("[error] can't read /tmp/two\\nlines: gone"), std::string::npos)
        << lines[0];
}

TEST(LogTest, TheTerminalShowsWarningsAndErrorsUnlessAskedForMore) {
    // The case without a level has to come first: it checks the level in force before this test
    // sets one, and the second case changes it.
    for (const auto& [level, shown] :
         std::vector<std::pair<std::optional<eng::Log::Level>, std::string>>{
             {std::nullopt, "[warning] w\n[error] e\n"},
             {eng::Log::Level::Info, "[info] i\n[warning] w\n[error] e\n"}}) {
        if (level) eng::Log::SetConsoleLevel(*level);
        ::testing::internal::CaptureStderr();
        eng::Log::Info("i");
        eng::Log::Warning("w");
        eng::Log::Error("e");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), shown);
    }
    // The level belongs to the process, not to this test, so it is put back for the tests that run
    // after it.
    eng::Log::SetConsoleLevel(eng::Log::Level::Warning);
}

}  // namespace
