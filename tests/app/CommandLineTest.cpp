#include <gtest/gtest.h>

#include <tuple>

#include "app/CommandLine.h"
#include "fixtures/TestSupport.h"

namespace {

using QVBaseCore::AppOptions;
using QVBaseCore::CommandLine;

std::variant<AppOptions, int> ParseArgs(std::vector<std::string> args) {
    args.insert(args.begin(), "ballcascade");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    auto r = CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
    ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();
    return r;
}

TEST(CommandLineTest, ReadsEveryFlag) {
    bctest::TempDir dir;
    bctest::WriteFile(dir / "s.txt", "1 quit\n");
    auto r = ParseArgs({"--headless",
                        "--frames",
                        "120",
                        "--seconds",
                        "2.5",
                        "--data-dir",
                        dir.path(),
                        "--seed",
                        "42",
                        "--trace",
                        dir / "t.jsonl",
                        "--screenshot",
                        dir / "shot.png",
                        "--screenshot-every",
                        "0.5",
                        "--script",
                        dir / "s.txt",
                        "--debug-log",
                        "--views",
                        "15",
                        "11"});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(r));
    const AppOptions& o = std::get<AppOptions>(r);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.dataDir, dir.path());
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.tracePath, dir / "t.jsonl");
    EXPECT_EQ(o.screenshotPath, dir / "shot.png");
    EXPECT_DOUBLE_EQ(o.screenshotEvery, 0.5);
    EXPECT_EQ(o.scriptPath, dir / "s.txt");
    EXPECT_TRUE(o.debugLog);
    EXPECT_EQ(o.views, (std::vector<int>{15, 11}));

    auto d = ParseArgs({});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(d));
    const AppOptions& def = std::get<AppOptions>(d);
    EXPECT_FALSE(def.headless);
    EXPECT_EQ(def.frames, -1);
    EXPECT_LT(def.seconds, 0);
    EXPECT_FALSE(def.seed);
    EXPECT_FALSE(def.debugLog);
    EXPECT_TRUE(def.views.empty());
}

TEST(CommandLineTest, SteeringImpliesPlayingByItself) {
    for (const auto& [args, autoplay, steer] :
         std::vector<std::tuple<std::vector<std::string>, bool, bool>>{
             {{}, false, false}, {{"--autoplay"}, true, false}, {{"--steer"}, true, true}}) {
        auto r = ParseArgs(args);
        ASSERT_TRUE(std::holds_alternative<AppOptions>(r));
        EXPECT_EQ(std::get<AppOptions>(r).autoplay, autoplay) << args.size();
        EXPECT_EQ(std::get<AppOptions>(r).steer, steer) << args.size();
    }
}

TEST(CommandLineTest, HelpAndVersionStopWithZeroUsageErrorsWithNonZero) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"--help"}, {"--version"}}) {
        auto r = ParseArgs(args);
        ASSERT_TRUE(std::holds_alternative<int>(r)) << args[0];
        EXPECT_EQ(std::get<int>(r), 0) << args[0];
    }
    const std::vector<std::vector<std::string>> bad = {
        {"--frames", "-1"},
        {"--frames", "many"},
        {"--seconds", "-2"},
        {"--screenshot-every", "0"},
        {"--script", "/no/such/script"},
        {"--seed", "-5"},
        {"--unknown"},
        {"stray"},
        {"--data-dir"},
        {"--views", "3"},
        {"--views", "0", "1"},
        {"--views", "16", "1"},
        {"--views", "1", "12"},
        {"--views", "U1", "L1"},
    };
    for (const auto& args : bad) {
        auto r = ParseArgs(args);
        ASSERT_TRUE(std::holds_alternative<int>(r)) << args[0];
        EXPECT_NE(std::get<int>(r), 0) << args[0];
    }
}

}  // namespace
