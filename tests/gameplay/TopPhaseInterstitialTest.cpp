/*
 * Finishes a top phase by hand and counts the interstitial requests that reach a scripted ad
 * service, case by case.
 */
#include "gameplay/GameplayFixture.h"
#include "services/ScriptedAdSdk.h"

namespace gptest {
namespace {

struct TopPhaseInterstitialTest : GameplayFixture {
    Level level = PlaceLevel();
};

// The end of a top phase offers an interstitial from level 2 on, behind the cool-down.
TEST_F(TopPhaseInterstitialTest, OfferedFromLevelTwoWhenTheCoolDownHasPassed) {
    struct Case {
        int level;
        bool canShow;
        int requests;
    } cases[] = {{1, true, 0}, {2, false, 0}, {2, true, 1}, {5, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " flag " << c.canShow);
        // Each case starts again from level 1, so the loop calls NextLevel level - 1 times: four
        // for level 5, none for level 1.
        UserInfoManager::Depose();
        for (int l = 1; l < c.level; ++l) UserInfoManager::instance().NextLevel();
        auto* ads = bctest::ScriptedAdSdk::Install(c.canShow);
        scene->Flow().OnRiseToTop();
        balls->OnBallRecircle(RecircleType::LeftPlay, *Launch());
        EXPECT_EQ(events.Count(NotificationKey::OnTopAllBallCollected), 1);
        EXPECT_EQ(ads->interstitials, c.requests);
        // The count above expects exactly 1 per case, so this case's events must go first.
        events.Clear();
    }
}

}  // namespace
}  // namespace gptest
