// Whole levels played by the real program headless, read back from its trace: a cup dragged
// hard against either limit still fires into the view and the level plays to its end; every
// shipped view ends its phases promptly after the last ball.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "fixtures/ProgramRun.h"
#include "fixtures/TestSupport.h"

namespace {

struct Post {
    std::string name;
    int payload;  // -1: none
    double time;
};

struct PlayedRun {
    int exitCode = -1;
    std::string out;
    std::vector<Post> posts;

    std::vector<Post> Named(const std::string& name) const {
        std::vector<Post> v;
        for (const Post& p : posts)
            if (p.name == name) v.push_back(p);
        return v;
    }
    double FirstTime(const std::string& name) const {
        auto v = Named(name);
        return v.empty() ? -1 : v.front().time;
    }
    // Game seconds from the last fired ball to the top phase's end, and from the last poured
    // ball to the level's end (-1 where the run didn't get there).
    double TopWait() const {
        const double end = FirstTime("OnTopAllBallCollected");
        double fired = -1;
        for (const Post& p : Named("OnBallShootCountChange"))
            if (p.payload == 0 && (end < 0 || p.time <= end)) fired = p.time;
        return end < 0 || fired < 0 ? -1 : end - fired;
    }
    double BottomWait() const {
        const double top = FirstTime("OnTopAllBallCollected");
        const double end = FirstTime("OnBottomAllBallCollected");
        double poured = -1;
        for (const Post& p : Named("OnBallTopCountChange"))
            if (p.payload == 0 && p.time > top && p.time <= end) poured = p.time;
        return top < 0 || end < 0 || poured < 0 ? -1 : end - poured;
    }
};

struct LevelFeelProgramTest : ::testing::Test {
    bctest::TempDir tmp;

    // `args` are options written as one string ("--views 1 1 --seconds 60").
    PlayedRun Play(const std::string& args, const std::string& script = "") {
        bctest::Args all =
            bctest::Cat(bctest::Words(args), {"--headless", "--seed", "7", "--data-dir",
                                              tmp / "data", "--trace", tmp / "trace.jsonl"});
        if (!script.empty()) {
            bctest::WriteFile(tmp / "script.txt", script);
            all = bctest::Cat(all, {"--script", tmp / "script.txt"});
        }
        const bctest::ProgramResult run = bctest::RunProgram(all);
        PlayedRun r;
        r.exitCode = run.exitCode;
        r.out = run.out;
        std::istringstream lines(bctest::ReadFile(tmp / "trace.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            const auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_discarded() || j.value("kind", "") != "post") continue;
            const auto& p = j["payload"];
            r.posts.push_back(
                {j.value("name", ""), p.is_number() ? p.get<int>() : -1, j.value("time", 0.0)});
        }
        return r;
    }
};

// Drag at once to the far left or right (beyond the limits; the drag begins where the pointer
// first passes the threshold, so the cup follows the moves after that), let go, and tap to
// pour once the cup is down.
TEST_F(LevelFeelProgramTest, ACupDraggedToEitherLimitFiresIntoTheViewAndTheLevelEnds) {
    struct Case {
        const char* views;
        int dragToX;
    };
    for (const Case c : {Case{"1 1", 100}, Case{"1 1", 5}, Case{"12 3", 530}, Case{"11 8", 0},
                         Case{"13 7", 540}}) {
        SCOPED_TRACE(testing::Message() << c.views << " dragged to " << c.dragToX);
        const std::string x = std::to_string(c.dragToX);
        const PlayedRun r =
            Play("--views " + std::string(c.views) + " --seconds 60",
                 "1.0 down 270 600\n1.05 move 290 600\n1.1 move " + x + " 600\n1.2 up " + x +
                     " 600\n20 down 270 600\n20.1 up 270 600\n");
        ASSERT_EQ(r.exitCode, 0) << r.out;
        const double topEnd = r.FirstTime("OnTopAllBallCollected");
        ASSERT_GT(topEnd, 0) << "the top phase ends";
        EXPECT_EQ(r.Named("OnTopAllBallCollected").size(), 1u);
        for (const Post& p : r.Named("OnBallThrowEvent"))
            if (p.time <= topEnd) {
                EXPECT_EQ(p.payload, 0) << "nothing counted in the top phase";
            }
        EXPECT_GT(r.FirstTime("OnBottomAllBallCollected"), topEnd);
        // Ended: lost, or won (a run that stops on the result screen records the win on its
        // way out).
        EXPECT_TRUE(r.out.find("ended with") != std::string::npos ||
                    r.out.find(" star, rank") != std::string::npos ||
                    r.out.find(" stars, rank") != std::string::npos)
            << r.out;
    }
}

// Every shipped view with both ways of playing by itself: the last ball of a phase is followed
// by its end within a few seconds (a player watching an empty screen soon leaves).
struct PhaseWaitTest : LevelFeelProgramTest, ::testing::WithParamInterface<std::string> {};

TEST_P(PhaseWaitTest, PhasesEndSoonAfterTheirLastBall) {
    constexpr double kWorst = 6.0;
    for (const char* strategy : {"--autoplay", "--steer"}) {
        SCOPED_TRACE(strategy);
        const PlayedRun r = Play("--views " + GetParam() + " --seconds 60 " + strategy);
        ASSERT_EQ(r.exitCode, 0);
        // A take-away gate may eat every ball: the level is lost in play, with nothing to wait for.
        if (r.out.find("failed in play") != std::string::npos) continue;
        const double top = r.TopWait();
        ASSERT_GE(top, 0) << "the top phase ends\n" << r.out;
        EXPECT_LE(top, kWorst);
        const double bottom = r.BottomWait();
        ASSERT_GE(bottom, 0) << "the level ends\n" << r.out;
        EXPECT_LE(bottom, kWorst);
    }
}

std::vector<std::string> EveryView() {
    // Each top view over a plain bottom view, each bottom view under a plain top view.
    std::vector<std::string> pairs;
    for (int top = 1; top <= 15; ++top) pairs.push_back(std::to_string(top) + " 1");
    for (int bottom = 2; bottom <= 11; ++bottom) pairs.push_back("1 " + std::to_string(bottom));
    return pairs;
}

INSTANTIATE_TEST_SUITE_P(Shipped, PhaseWaitTest, ::testing::ValuesIn(EveryView()),
                         [](const auto& info) {
                             std::string name = "U" + info.param;
                             name.replace(name.find(' '), 1, "_L");
                             return name;
                         });

}  // namespace
