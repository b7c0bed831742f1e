// What a player sees of the star show and the rank screen, drawn offscreen (saved as PNG to
// $BC_SCREENSHOTS when set): lit stars gold, unlit ones dark (the star show) or cool blue-grey
// (the rank screen, empty or partly filled), the Next button green.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/RankItem.h"
#include "screens/RankList.h"
#include "screens/RankUI.h"
#include "screens/ResultScreensFixture.h"
#include "screens/ShowStarUI.h"
#include "screens/StatAnimationControl.h"

namespace sctest {
namespace {

bool Gold(eng::Color32 c) {
    return c.r > 200 && c.g > 120 && c.b < 120;
}
// Blue-grey: nothing like gold or bronze.
bool Cool(eng::Color32 c) {
    return c.b > c.r + 10 && c.b >= c.g;
}
bool Dark(eng::Color32 c) {
    return c.r + c.g + c.b < 300;
}

struct ResultScreenShotTest : ResultScreensFixture {
    void SetUp() override { ASSERT_TRUE(WaitForLevel()); }
};

TEST_F(ResultScreenShotTest, TheStarBarMidFillShowsOneLitStar) {
    SceneManager::Instance()->MoveCameraToStarShow();  // as the first counted ball does
    auto* show = Open<ShowStarUI>(UIType::ShowStarUI);
    ASSERT_NE(show, nullptr);
    Seconds(1.5);
    auto* bar = show->mStars->gameObject().GetComponent<StatAnimationControl>();
    LevelManager* level = LevelManager::Instance();
    for (int s : {level->mOneStarScore, (level->mOneStarScore + level->mTwoStarScore) / 2})
        EventManager::instance().PostNotification(NotificationKey::OnBallThrowEvent, s);
    Seconds(0.7);  // the pulse over
    const auto c = Picture("starshow", {bar->mStars[0].Get(), bar->mStars[2].Get()});
    EXPECT_TRUE(Gold(c[0])) << int(c[0].r) << "," << int(c[0].g) << "," << int(c[0].b);
    EXPECT_TRUE(Dark(c[1])) << int(c[1].r) << "," << int(c[1].g) << "," << int(c[1].b);
}

TEST_F(ResultScreenShotTest, TheSettledRankScreenShowsItsStarsAndNext) {
    auto* rank = Open<RankUI>(UIType::RankUI, 150);
    ASSERT_NE(rank, nullptr);
    Seconds(3.5);
    const auto c =
        Picture("rank", {rank->mFillImags[0].Get(), rank->mFillImags[2].Get(), rank->mNext.Get()});
    EXPECT_TRUE(Gold(c[0])) << int(c[0].r) << "," << int(c[0].g) << "," << int(c[0].b);
    // The third star, a little over a third filled, is no earned star at a glance.
    EXPECT_TRUE(Cool(c[1])) << int(c[1].r) << "," << int(c[1].g) << "," << int(c[1].b);
    EXPECT_TRUE(c[2].g > c[2].r && c[2].g > 150) << "Next is green and lit";
    EXPECT_EQ(rank->mlist->mSelf->mLevel->text, "#19993");
}

}  // namespace
}  // namespace sctest
