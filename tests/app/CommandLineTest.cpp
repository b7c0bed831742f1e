#include <gtest/gtest.h>

#include <tuple>

#include "app/CommandLine.h"
#include "fixtures/TestSupport.h"

namespace {

using QVBaseCore::AppOptions;
using QVBaseCore::CommandLine;

std::variant<AppOptions, int> ParseArgs(std::vector<std::string> args,
                                        std::string* errors = nullptr) {
    args.insert(args.begin(), "ballcascade");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    auto r = CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
    ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    if (errors) *errors = err;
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
    for (const auto& [args, autoplay, steer, person] :
         std::vector<std::tuple<std::vector<std::string>, bool, bool, bool>>{
             {{}, false, false, false},
             {{"--autoplay"}, true, false, false},
             {{"--steer"}, true, true, false},
             {{"--person"}, true, false, true}}) {
        auto r = ParseArgs(args);
        ASSERT_TRUE(std::holds_alternative<AppOptions>(r));
        EXPECT_EQ(std::get<AppOptions>(r).autoplay, autoplay) << args.size();
        EXPECT_EQ(std::get<AppOptions>(r).steer, steer) << args.size();
        EXPECT_EQ(std::get<AppOptions>(r).person, person) << args.size();
    }
    const auto plain = ParseArgs({"--no-offers"});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(plain));
    EXPECT_TRUE(std::get<AppOptions>(plain).autoplay);
    EXPECT_TRUE(std::get<AppOptions>(plain).noOffers);
    const auto both = ParseArgs({"--steer", "--person"});
    ASSERT_TRUE(std::holds_alternative<int>(both));
    EXPECT_NE(std::get<int>(both), 0);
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
        {"--seconds", "nan"},
        {"--screenshot-every", "nan", "--screenshot", "x.png"},
        {"--screenshot-every", "1"},  // nothing to number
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

// A usage error says what is wrong with the value in words.
TEST(CommandLineTest, ValueErrorsSayWhatIsWrong) {
    bctest::TempDir dir;
    const std::string shot = dir / "shot.png";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--seconds", "nan"}, "--seconds: \"nan\" is not a number"},
        {{"--seconds", "inf"}, "--seconds: \"inf\" is not a number"},
        {{"--seconds", "-2"}, "--seconds: \"-2\" must be 0 or more"},
        {{"--screenshot", shot, "--screenshot-every", "0"},
         "--screenshot-every: \"0\" must be above 0"},
        {{"--screenshot", shot, "--screenshot-every", "nan"},
         "--screenshot-every: \"nan\" is not a number"},
        {{"--screenshot-every", "1"}, "--screenshot-every requires --screenshot"},
        {{"--frames", "-1"}, "--frames: \"-1\" must be 0 or more"},
        {{"--frames", "2.5"}, "--frames: \"2.5\" is not a whole number"},
        {{"--trace", dir / "no/such/t.jsonl"}, "--trace: the folder " + dir / "no/such"},
        {{"--screenshot", dir / "missing/s.png"}, "--screenshot: the folder " + dir / "missing"},
    };
    for (const Case& c : cases) {
        std::string errors;
        auto r = ParseArgs(c.args, &errors);
        ASSERT_TRUE(std::holds_alternative<int>(r)) << c.message;
        EXPECT_NE(std::get<int>(r), 0) << c.message;
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        EXPECT_EQ(errors.find("1797693"), std::string::npos) << errors;
    }
    // Zero seconds is a valid (empty) run; files may go in the working folder.
    EXPECT_TRUE(std::holds_alternative<AppOptions>(ParseArgs({"--seconds", "0", "--trace", "t"})));
}

}  // namespace
