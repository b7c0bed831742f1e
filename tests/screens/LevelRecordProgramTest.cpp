// The program played by itself, headless, through the screens' buttons: every won level is
// recorded by the rank screen's Next (or, when the run ends on the rank screen, as it loses
// focus on the way out), so the save left behind follows the levels it reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "fixtures/ProgramRun.h"
#include "fixtures/TestSupport.h"

namespace {

void ExpectReportMatchesSave(const char* args, int minPlayed) {
    bctest::TempDir tmp;
    const bctest::ProgramResult run =
        bctest::RunProgram(bctest::Cat(bctest::Words(args), {"--data-dir", tmp / "data"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string& out = run.out;

    // "  level 3 (views U3 / L3): 85 collected, 255 counted, 3 stars, rank 19974 -> 19962"
    int level = 1, total = 0, best = 0, rank = 20000, played = 0;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) {
        const size_t counted = l.find(" counted, "), ranks = l.rfind(", rank ");
        int number = 0, score = 0, from = 0, to = 0;
        if (l.rfind("  level ", 0) != 0 || ranks == std::string::npos ||
            std::sscanf(l.c_str(), "  level %d", &number) != 1 ||
            std::sscanf(l.c_str() + ranks, ", rank %d -> %d", &from, &to) != 2)
            continue;
        ++played;
        // A level lost in play ("failed in play") counts nothing.
        const bool scored = counted != std::string::npos && counted < ranks &&
                            std::sscanf(l.c_str() + l.rfind(' ', counted - 1), "%d", &score) == 1;
        const std::string outcome = scored ? l.substr(counted + 10, ranks - counted - 10) : "";
        const bool won = outcome == "1 star" || outcome == "2 stars" || outcome == "3 stars";
        EXPECT_EQ(number, level) << l;
        EXPECT_EQ(from, rank) << l;
        if (won) {
            ++level;
            total += score;
            best = std::max(best, score);
            rank -= score / 21;
        }
        EXPECT_EQ(to, rank) << l;
    }
    EXPECT_GE(played, minPlayed) << out;  // a lost level shows once more when it is retried
    EXPECT_GT(level, 1) << "at least one level won: " << out;

    const auto save = nlohmann::json::parse(bctest::ReadFile(tmp / "data/Userinfo.txt"));
    EXPECT_EQ(save["currentLevel"], level);
    EXPECT_EQ(save["totalScore"], total);
    EXPECT_EQ(save["bestScore"], best);
    EXPECT_EQ(save["mRank"], rank);
}

TEST(LevelRecordProgramTest, TheReportedLevelsScoresAndRanksAreWhatTheSaveHolds) {
    struct Case {
        const char* args;
        int played;  // level lines at least
    } cases[] = {
        {"--headless --autoplay --levels 5 --seed 7", 5},
        // Ends on the first level's rank screen (open from frame 952, Next at 1178): the win
        // is recorded as the run loses focus on its way out.
        {"--headless --autoplay --frames 1000 --seed 1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ExpectReportMatchesSave(c.args, c.played);
    }
}

}  // namespace
