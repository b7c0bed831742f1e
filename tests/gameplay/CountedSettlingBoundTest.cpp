// What settling counted balls costs the game's results. Counted balls beyond three stars freeze
// in the bottom cup or leave play (BallManager::OnCountedInPlay) so that the biggest pour stays
// at speed; left moving, as every other ball, they heap up over the count line and throw later
// balls back up into the gates, so some pours end with a few balls more or fewer. Seeded
// pours, played by themselves both ways: the stars are the same and the scores stay within
// kScoreBound of each other. The cases are pours where the two ways part.
#include <cmath>

#include "app/report/RunReport.h"
#include "data/multiweightLD.h"
#include "data/nameLD.h"
#include "data/plusweightLD.h"
#include "gameplay/BallManager.h"
#include "gameplay/LevelManager.h"
#include "screens/StartSceneFixture.h"

namespace sctest {
namespace {

// Measured over 96 seeded pours (131-898 counted) and the pour benchmark's 8074: at most
// 2.5% apart (542 and 556 counted, below).
constexpr double kScoreBound = 0.03;

struct CountedSettlingBoundTest : StartSceneFixture {
    // The score of one level played by itself with the given views and seed.
    int Pour(int top, int bottom, uint32_t seed, bool steer, bool settle) {
        Stop();
        config = HostConfig::Headless(seed);
        config.options.autoplay = true;
        config.options.steer = steer;
        config.options.views = {top, bottom};
        // Each pour as a program's first run: fresh tables (they draw the offers).
        nameLD::Depose();
        plusweightLD::Depose();
        multiweightLD::Depose();
        Start();
        BallManager::Instance()->mSettleCounted = settle;
        const bool ended = RunUntil(
            [&] {
                const auto& levels = host->report()->levels();
                return !levels.empty() && (levels.front().finished || levels.front().failed);
            },
            120);
        EXPECT_TRUE(ended) << host->report()->Summary();
        return host->report()->levels().front().score;
    }
    static int Stars(int score) {
        const LevelManager* l = LevelManager::Instance();
        return score >= l->mThreeStarScore ? 3
               : score >= l->mTwoStarScore ? 2
               : score >= l->mOneStarScore ? 1
                                           : 0;
    }
};

TEST_F(CountedSettlingBoundTest, SettlingCountedBallsKeepsTheStarsAndTheScoreWithinTheBound) {
    struct Case {
        int top, bottom;
        uint32_t seed;
        bool steer;
    } cases[] = {
        {5, 5, 5, true},     // 542 settled, 556 moving
        {3, 11, 33, false},  // 773 settled, 760 moving
        {10, 10, 10, true},  // 744, 749
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "U" << c.top << " L" << c.bottom << " seed " << c.seed
                                          << (c.steer ? " steering" : ""));
        const int settled = Pour(c.top, c.bottom, c.seed, c.steer, true);
        const int moving = Pour(c.top, c.bottom, c.seed, c.steer, false);
        ASSERT_GT(moving, 0);
        EXPECT_EQ(Stars(settled), Stars(moving));
        EXPECT_LE(std::abs(settled - moving), kScoreBound * moving)
            << settled << " settled, " << moving << " moving";
    }
}

}  // namespace
}  // namespace sctest
