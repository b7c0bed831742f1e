// The star show in the real start scene: the bar's fills and lights, its place over the bottom
// cup, the success effect, and the hand-over to the rank or failure screen.
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/LevelBottomCheck.h"
#include "screens/FailureUI.h"
#include "screens/Hud3DTextUI.h"
#include "screens/RankUI.h"
#include "screens/ResultScreensFixture.h"
#include "screens/ShowStarUI.h"
#include "screens/StarRating.h"
#include "screens/StatAnimationControl.h"
#include "ui/Vector3Ext.h"

namespace sctest {
namespace {

// Holds the open star show, its bar and the level's three thresholds. OpenShow looks up both
// pointers again, so a test that closes the screen calls it before it goes on.
struct ShowStarUITest : ResultScreensFixture {
    ShowStarUI* show = nullptr;
    StatAnimationControl* bar = nullptr;
    int t1 = 0, t2 = 0, t3 = 0;

    void SetUp() override {
        // The thresholds are read from the level, so it must be ready first.
        ASSERT_TRUE(WaitForLevel());
        LevelManager* level = LevelManager::Instance();
        t1 = level->mOneStarScore, t2 = level->mTwoStarScore, t3 = level->mThreeStarScore;
        OpenShow();
    }
    void OpenShow() {
        show = Open<ShowStarUI>(UIType::ShowStarUI);
        ASSERT_NE(show, nullptr);
        bar = show->mStars->gameObject().GetComponent<StatAnimationControl>();
        ASSERT_NE(bar, nullptr);
    }
    // Sends the running total of balls, not an increment: posting 10 and then 25 means 25 balls.
    void Post(int score) {
        EventManager::instance().PostNotification(NotificationKey::OnBallThrowEvent, score);
    }
    void End() {
        EventManager::instance().PostNotification(NotificationKey::OnBottomAllBallCollected);
    }
    float Fill(int i) const { return bar->mStars[i]->fillAmount; }
    // Lit, and looks it: an unlit star is dimmed at any fill.
    bool Lit(int i) const {
        // The sprite decides the answer; the tint must agree with it in both directions, so a lit
        // star left dimmed fails too.
        const eng::Image& star = *bar->mStars[i];
        const bool lit = star.sprite == bar->mMaxSprite;
        EXPECT_EQ(star.color == eng::Color{}, lit) << "star " << i;
        EXPECT_EQ(star.color == StarRating::kUnlitTint, !lit) << "star " << i;
        return lit;
    }
    bool Burst(int i) const { return bar->mEffects[i]->activeSelf(); }
};

TEST_F(ShowStarUITest, TheBarFillsTowardsEachThresholdAndLightsOnlyOnExactScores) {
    // The posts go out in order; fill and lit are the state after the last one. With thresholds
    // 10, 25 and 40, a post of 24 fills the second star to (24 - 10) / (25 - 10), about 0.93. It
    // leaves the first star at 0, because a post changes only the star whose range it falls in. A
    // star lights only when a post equals its threshold, so going from 9 to 11 leaves the first
    // star at 0.9 and unlit.
    struct Case {
        std::vector<int> posts;
        float fill[3];
        bool lit[3];
    } cases[] = {
        {{t1 / 2}, {0.5f, 0, 0}, {false, false, false}},
        {{t1}, {1, 0, 0}, {true, false, false}},
        {{t1 - 1, t1 + 1}, {(t1 - 1.0f) / t1, 1.0f / (t2 - t1), 0}, {false, false, false}},
        {{t2 - 1}, {0, (t2 - 1.0f - t1) / (t2 - t1), 0}, {false, false, false}},  // 119 of 120
        {{t1, t2}, {1, 1, 0}, {true, true, false}},
        {{t2 + 1, t3 + 40}, {0, 0, 1}, {false, false, false}},  // above T3 stays full, unlit
        {{t3}, {0, 0, 1}, {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.posts.back());
        // Reopening drops the fills and lights of the case before, which would otherwise add to
        // this one.
        ui().CloseUI(UIType::ShowStarUI);
        OpenShow();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Fill(i), 0) << "each opening starts empty";
            EXPECT_FALSE(Lit(i));
            EXPECT_FALSE(Burst(i));
        }
        for (int s : c.posts) {
            Post(s);
            // Gives the bar 0.15 s to show a post before the next one or the checks.
            Seconds(0.15);
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(Fill(i), c.fill[i], 0.01f) << "star " << i;
            EXPECT_EQ(Lit(i), c.lit[i]) << "star " << i;
            EXPECT_EQ(Burst(i), c.lit[i]) << "star " << i;
        }
    }
}

TEST_F(ShowStarUITest, EachStarShowsTheScoreItStandsFor) {
    ASSERT_EQ(bar->mScoreTexts.size(), 3u);
    LevelManager* level = LevelManager::Instance();
    // Three different values, so labels in the wrong order show up. They are set before the screen
    // is reopened, so that it opens with them.
    level->mOneStarScore = 10, level->mTwoStarScore = 25, level->mThreeStarScore = 40;
    ui().CloseUI(UIType::ShowStarUI);
    OpenShow();
    const char* expected[] = {"10", "25", "40"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(bar->mScoreTexts[i]);
        EXPECT_EQ(bar->mScoreTexts[i]->text, expected[i]);
        EXPECT_TRUE(bar->mScoreTexts[i]->gameObject()->activeInHierarchy());
    }
}

TEST_F(ShowStarUITest, TheBarFollowsTheBottomCupsStarAnchor) {
    CupBottom* cup = SceneManager::Instance()->mCup->mLevelBottomItem->mBottomCup.Get();
    ASSERT_TRUE(cup && cup->mStarPos);
    // Frames must pass for the bar to take its place over the cup before its position is compared
    // with a fresh projection of the anchor.
    Seconds(0.5);
    const eng::Vec3 expected = Vector3Ext::ToCanvasPos(
        cup->mStarPos->position(), *SceneManager::Instance()->mMainCamera, *ui().mCanvas);
    const eng::Vec3 at = show->mStars->localPosition();
    EXPECT_NEAR(at.x, expected.x, 0.5f);
    EXPECT_NEAR(at.y, expected.y, 0.5f);
}

TEST_F(ShowStarUITest, TheSuccessEffectCelebratesAStarAndPlaysAboveEverything) {
    // The bottom check asks for the effect before it posts the last ball's count: the count
    // is the check's, one ahead of the last posted score.
    LevelBottomCheck* check = SceneManager::Instance()->mCup->mLevelBottomItem->mCheck.Get();
    ASSERT_NE(check, nullptr);
    // With t1 at 10, the second case posts 9 and sets the check's count to 10. The effect must
    // play, which it would not if it went by the posted score.
    struct Case {
        int counted;
        bool plays;
    } cases[] = {{t1 - 1, false}, {t1, true}, {t3 + 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counted);
        ui().CloseUI(UIType::ShowStarUI);
        OpenShow();
        EXPECT_FALSE(show->mSuccessEffect->activeSelf());
        Post(c.counted - 1);
        // Set by hand, as no balls fall in this test.
        check->_throwCount = c.counted;
        show->PlayEffect();
        EXPECT_EQ(show->mSuccessEffect->activeSelf(), c.plays) << "no confetti for a lost level";
        if (!c.plays) continue;
        Seconds(0.3);
        int particles = 0;
        // A std::function rather than auto, because the lambda calls itself to reach the particle
        // systems at every depth.
        std::function<void(eng::GameObject&)> count = [&](eng::GameObject& go) {
            if (auto* p = go.GetComponent<eng::ParticleSystem>()) {
                EXPECT_EQ(p->sortingOrder, ShowStarUI::kSuccessEffectOrder);
                particles += p->particleCount();
            }
            for (size_t i = 0; i < go.childCount(); ++i) count(*go.child(i));
        };
        count(*show->mSuccessEffect);
        EXPECT_GT(particles, 0);
    }
    // The last case left the effect playing; a new opening must start with it off.
    ui().CloseUI(UIType::ShowStarUI);
    OpenShow();
    EXPECT_FALSE(show->mSuccessEffect->activeSelf());
}

TEST_F(ShowStarUITest, HandsOverHalfASecondAfterTheEnd) {
    struct Case {
        int score;
        UIType next;
        bool labelsCleared;
    } cases[] = {{t1 - 1, UIType::FailureUI, false}, {t1, UIType::RankUI, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // The case before leaves its result screen open, and the IsOpen checks below need a clean
        // start.
        for (UIType left : {UIType::FailureUI, UIType::RankUI})
            if (ui().IsOpen(left)) ui().CloseUI(left);
        OpenShow();
        Hud3DTextUI* labels = ui().TextUI<Hud3DTextUI>();
        ASSERT_NE(labels, nullptr);
        ASSERT_FALSE(labels->_OnUseItems.empty()) << "the gates show their labels";
        Post(c.score);
        End();
        // Looked at before any frame is stepped, so the clearing has to happen inside the
        // notification itself.
        EXPECT_EQ(labels->_OnUseItems.empty(), c.labelsCleared) << "cleared at once on a win only";
        // The two waits bracket the half second: after 0.4 s the show is still open, after 0.6 s
        // the next screen has taken over.
        Seconds(0.4);
        EXPECT_TRUE(ui().IsOpen(UIType::ShowStarUI));
        EXPECT_FALSE(ui().IsOpen(c.next));
        Seconds(0.2);
        EXPECT_FALSE(ui().IsOpen(UIType::ShowStarUI));
        EXPECT_TRUE(ui().IsOpen(c.next));
        // Read through the pointer from before the close, so the closed screen object has to
        // outlive its closing.
        EXPECT_EQ(show->_currentScore, c.score) << "closing at once keeps the score";
        if (c.next == UIType::RankUI) {
            auto* rank = Shown<RankUI>(UIType::RankUI);
            ASSERT_NE(rank, nullptr);
            EXPECT_EQ(rank->_score, c.score);
        }
    }
}

}  // namespace
}  // namespace sctest
