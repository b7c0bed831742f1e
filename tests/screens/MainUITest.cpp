/*
 * Runs the main screen inside the start scene and compares what it shows (offers, tutorial hand,
 * counters, pour guide, tips) with the state of the gameplay objects behind it. Every test begins
 * with StartAtLevel, directly or through a helper, which also installs a scripted ad service whose
 * flags decide how a video ends. ToSlopeView and ToBottomView then play the top view through to
 * the moment before the second pour. From there a test acts by taps, button presses, raw pointer
 * events or posted notifications, lets frames run, and reads labels, visibility and canvas
 * positions.
 */
#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "app/GameIdentity.h"
#include "audio/SoundsManger.h"
#include "core/EventManager.h"
#include "core/NotificationKey.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/SegmentChainCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "gameplay/Ball.h"
#include "gameplay/BallManager.h"
#include "gameplay/CupBottom.h"
#include "gameplay/CupControl.h"
#include "gameplay/CupShoot.h"
#include "gameplay/CupTop.h"
#include "gameplay/LevelBottomBase.h"
#include "gameplay/LevelBottomCheck.h"
#include "gameplay/LevelManager.h"
#include "gameplay/LevelTopBase.h"
#include "screens/FailureUI.h"
#include "screens/GateTips.h"
#include "screens/MainUI.h"
#include "screens/NoticeUI.h"
#include "screens/StartSceneFixture.h"
#include "services/AdSdkManager.h"
#include "services/BaseAdSdk.h"
#include "ui/Vector3Ext.h"

namespace sctest {
namespace {

// An ad service whose videos are always there and reward as told; it counts interstitials.
class ScriptedAds : public BaseAdSdk {
  public:
    // Decides both whether onShowSuccess runs and what onAdClose is told, so false plays a video
    // closed early. It has no effect while either of the two flags below is set.
    bool reward = true;
    bool failToShow = false;   // the video is there but fails to play
    // Tested before failToShow, so it wins when both are set.
    bool unavailable = false;  // no video: every callback but the reward, at once
    int interstitials = 0;
    // Runs its callbacks before it returns, so a test can check the outcome right after the press
    // without running frames.
    void ShowRewardedVideo(AdCallback onNotAvailable, AdCallback onShowSuccess,
                           AdCallback onShowFail, AdCloseCallback onAdClose) override {
        if (unavailable) {
            onNotAvailable();
            onShowFail();
            onAdClose(false);
            return;
        }
        // No close callback follows a failed showing. The screen has to withdraw its offer and
        // enable its button from the failure callback alone.
        if (failToShow) return onShowFail();
        if (reward && onShowSuccess) onShowSuccess();
        if (onAdClose) onAdClose(reward);
    }
    // Reports the ad as closed within the call, so whatever the caller does after the ad goes on
    // at once.
    void ShowInterstitial(AdCallback, AdCallback, AdCallback, AdCloseCallback onAdClose) override {
        ++interstitials;
        if (onAdClose) onAdClose(true);
    }
};

struct MainUITest : StartSceneFixture {
    // Not owned here: the component belongs to the "ads" game object. It is null until
    // StartAtLevel has got past the base's start, and each StartAtLevel replaces it, so flags must
    // be set after that call.
    ScriptedAds* ads = nullptr;

    // A fresh run whose record is at `level`.
    void StartAtLevel(int level) {
        StartSceneFixture::StartAtLevel(level);
        // A fatal failure in the base only leaves the base's function. Without this test the code
        // would go on to build objects in a scene that never started.
        if (HasFatalFailure()) return;
        // A new component for each start: a loop over levels gets the default flags and an
        // interstitial count of 0 every time round.
        ads = eng::GameObject::Create("ads")->AddComponent<ScriptedAds>();
        AdSdkManager::Use(ads);
    }
    // The manager's pointer outlives a single test, so it is cleared here. This destructor runs
    // before the base's, so the service is withdrawn before the base fixture is torn down.
    ~MainUITest() override { AdSdkManager::Use(nullptr); }
    MainUI* Main() { return OpenScreen<MainUI>(UIType::MainUI); }
    // A null component counts as not shown, and so does one whose own object is active under a
    // hidden parent.
    static bool Shown(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static std::string Label(eng::Button* b) {
        return b->gameObject()->GetComponentInChildren<eng::Text>()->text;
    }
    // The bottom view with slopes under the cup (L10), the cup carried against its right-hand
    // wall, over the slope, before the pour.
    void ToSlopeView() {
        ASSERT_NO_FATAL_FAILURE(StartAtLevel(1));
        SceneManager* scene = SceneManager::Instance();
        // Both views are fixed before OnGameEnd, so that the level that comes up next uses them.
        // The check of CurrentBottom below proves that view 10 was really taken up.
        scene->fixedTop = 1;
        scene->fixedBottom = 10;
        scene->OnGameEnd();
        ASSERT_TRUE(RunUntil([&] { return LevelReady(); }, 10));
        ASSERT_EQ(scene->CurrentBottom, 10);
        // The balls for the top view. The test of the count line needs at least six crossings from
        // what arrives below, so a much smaller number would starve it.
        scene->mCup->mLevelTopItem->mShootCup->ShootCount = 8;
        TapPlayArea();
        ASSERT_TRUE(RunUntil([&] { return !scene->CurrentIsTop && LevelReady(); }, 60));
        Seconds(0.6);
        // A target far beyond the field, so the cup ends against the wall wherever it started. The
        // wait after it gives the cup time to get there, as the guide is read with the cup at
        // rest.
        scene->mCup->CupMoveAniamtion(1000);
        Seconds(0.3);
    }
};

// Calls ShowNoticeView directly, so the bottom rows are checked without playing the top view
// first. Every row starts its level anew, so nothing shown for one row carries over to the next.
TEST_F(MainUITest, WhichOfferTutorialAndButtonsShowPerViewAndLevel) {
    struct Case {
        int level;
        bool top, show;
        bool hand, plus, multi, settings, restart;
    };
    // Each row gives the level and the two arguments, then the five expected states. The first and
    // third rows make the same call: level 1 gets the hand, level 3 the plus offer instead.
    const Case cases[] = {
        {1, true, true, true, false, false, true, false},
        {2, true, false, false, false, false, false, true},
        {3, true, true, false, true, false, true, false},
        {3, true, false, false, false, false, false, true},
        {1, false, true, false, false, true, false, true},  // bottom: hand and corner unchanged
        {4, false, false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("level {} {} {}", c.level, c.top ? "top" : "bottom",
                                 c.show ? "show" : "hide"));
        ASSERT_NO_FATAL_FAILURE(StartAtLevel(c.level));
        MainUI* main = Main();
        if (!c.top) main->ShowNoticeView(true, false);  // as after the first tap
        main->ShowNoticeView(c.top, c.show);
        EXPECT_EQ(main->mNoticeView->activeInHierarchy(), c.hand);
        EXPECT_EQ(Shown(main->mTopViewBtn.Get()), c.plus);
        EXPECT_EQ(Shown(main->mBottomViewBtn.Get()), c.multi);
        EXPECT_EQ(Shown(main->mSettingButton.Get()), c.settings);
        EXPECT_EQ(Shown(main->mRestartButton.Get()), c.restart);
    }
}

// One way takes three seconds: the hand is midway after 1.5, at the left mark after 3 and back at
// the right one after 6. The margin of 8 canvas units allows for where a frame happens to fall.
TEST_F(MainUITest, TheHandSwingsFromTheRightMarkToTheLeftAndBack) {
    ASSERT_NO_FATAL_FAILURE(StartAtLevel(1));
    MainUI* main = Main();
    main->BeginAnimation();
    const float right = main->mRightPos->localPosition().x,
                left = main->mLeftPos->localPosition().x;
    EXPECT_FLOAT_EQ(main->mHand->localPosition().x, right);
    Seconds(1.5);
    EXPECT_NEAR(main->mHand->localPosition().x, (left + right) / 2, 8);
    Seconds(1.5);
    EXPECT_NEAR(main->mHand->localPosition().x, left, 8);
    Seconds(3);
    EXPECT_NEAR(main->mHand->localPosition().x, right, 8);
    TapPlayArea();  // the first tap ends the tutorial
    EXPECT_FALSE(main->mNoticeView->activeInHierarchy());
}

TEST_F(MainUITest, TheOfferLabelsRollForASecondAndEndOnTheOffer) {
    ASSERT_NO_FATAL_FAILURE(StartAtLevel(4));
    MainUI* main = Main();
    main->ShowNoticeView(false, true);
    // The label at rest has a capital X and the rolling one a small x. That difference lets the
    // checks below tell that the animation has written the label.
    EXPECT_EQ(Label(main->mBottomViewBtn.Get()), fmt::format("X {}", main->_bottomCount));
    main->DoBottomButtonAnimation();
    Seconds(0.5);
    // Only the prefix is checked, since the number is still changing half way through the roll.
    EXPECT_EQ(Label(main->mBottomViewBtn.Get()).rfind("x ", 0), 0u);
    // Makes 1.1 seconds in all, just past the one-second roll, so the label must have settled on
    // the offer.
    Seconds(0.6);
    EXPECT_EQ(Label(main->mBottomViewBtn.Get()), fmt::format("x {}", main->_bottomCount));

    main->ShowNoticeView(true, true);
    main->DoTopButtonAnimation();
    Seconds(1.1);
    EXPECT_EQ(Label(main->mTopViewBtn.Get()), fmt::format("+ {}", main->_topCount));
}

// Presses the real button, so the path from the tap to the ball count is covered, and so is the
// rule that a tap on the button must not start the pour beneath it.
TEST_F(MainUITest, ThePlusOfferAddsBallsOnlyWhenTheVideoRewards) {
    for (bool reward : {true, false}) {
        SCOPED_TRACE(reward ? "rewarded" : "not rewarded");
        ASSERT_NO_FATAL_FAILURE(StartAtLevel(3));
        ads->reward = reward;
        MainUI* main = Main();
        CupShoot* shoot = SceneManager::Instance()->mCup->mLevelTopItem->mShootCup.Get();
        // Read before the press, so the expected sum holds whatever number of balls the level
        // starts with.
        const int before = shoot->ShootCount;
        ASSERT_TRUE(Shown(main->mTopViewBtn.Get()));
        Press(main->mTopViewBtn.Get());
        EXPECT_EQ(shoot->ShootCount, before + (reward ? main->_topCount : 0));
        EXPECT_EQ(main->mShootBallLastCountText->text, std::to_string(shoot->ShootCount));
        EXPECT_FALSE(Shown(main->mTopViewBtn.Get()));  // offered once per view either way
        EXPECT_TRUE(main->mTopViewBtn->enabled());
        EXPECT_FALSE(SceneManager::Instance()->isOnDrop);  // the button is not the play area
    }
}

// Calls the button's handler directly and checks who tells the player what. In each of the four
// endings the offer must be gone and the button enabled again.
TEST_F(MainUITest, AVideoThatFailsToPlaySaysSoAndTheOfferGoesAway) {
    struct Case {
        const char* what;
        bool reward, failToShow, unavailable;
        bool notice;  // ours; the service tells of a missing video itself
    };
    // The missing video also reports a failure to show, after onNotAvailable. The screen must not
    // add its own notice then, which is why only the third case expects one.
    for (const Case c : {Case{"rewarded", true, false, false, false},
                         Case{"closed early", false, false, false, false},
                         Case{"failed to play", false, true, false, true},
                         Case{"no video", false, false, true, false}}) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(StartAtLevel(3));
        ads->reward = c.reward;
        ads->failToShow = c.failToShow;
        ads->unavailable = c.unavailable;
        MainUI* main = Main();
        auto* notices = OpenScreen<NoticeUI>(UIType::NoticeUI);
        ASSERT_TRUE(notices);
        // Emptied so that a notice queued earlier can't pass for the one looked for. No frame runs
        // between the handler and the search, so the queue can't have been served in the meantime.
        notices->tips.clear();
        main->OntTopViewButtonEvent();
        const bool told = std::find(notices->tips.begin(), notices->tips.end(),
                                    MainUI::kVideoFailedNotice) != notices->tips.end();
        EXPECT_EQ(told, c.notice);
        EXPECT_FALSE(Shown(main->mTopViewBtn.Get()));
        EXPECT_TRUE(main->mTopViewBtn->enabled());
    }
}

TEST_F(MainUITest, TheTutorialTipOfEachOfTheFirstLevelsIsTheLevels) {
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        ASSERT_NO_FATAL_FAILURE(StartAtLevel(level));
        MainUI* main = Main();
        ASSERT_TRUE(Shown(main->mNoticeView.Get()->GetComponentInChildren<eng::Text>()));
        EXPECT_EQ(main->mNoticeView->GetComponentInChildren<eng::Text>()->text,
                  MainUI::TipText(level));
    }
    // Compares the characters, not the pointers, so two separate strings with the same words would
    // fail.
    EXPECT_STRNE(MainUI::TipText(1), MainUI::TipText(2)) << "level 2 teaches steering further";
}

TEST_F(MainUITest, OnlyCountersOfCupsOnScreenShowAndTheyFollowTheCameraInTheSameFrame) {
    // Through the top phase the count line is far below: its "0/50" pinned to the screen's
    // edge sat on the catch counter.
    ASSERT_NO_FATAL_FAILURE(StartAtLevel(1));
    MainUI* main = Main();
    SceneManager* scene = SceneManager::Instance();
    // Gives the screen a frame to place and hide its counters before they are read.
    Frames(1);
    EXPECT_TRUE(Shown(main->mShootBallLastCountText.Get()));
    EXPECT_TRUE(Shown(main->mTopBallLastCountText.Get()));
    EXPECT_FALSE(Shown(main->mBottomBallLastCountText.Get()));
    // Few balls keep the top phase short. The test is about the camera's slide that follows it.
    scene->mCup->mLevelTopItem->mShootCup->ShootCount = 3;
    TapPlayArea();
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(scene->isOnMoveAnimation); }, 30));
    UIManager* ui = UIManager::Instance();
    const CupBase* bottom = scene->mCup->mLevelBottomItem->mBottomCup.Get();
    bool seen = false;
    // Checks every frame of the slide, because a counter placed before the camera moves would be
    // off only while the camera is moving.
    while (scene->isOnMoveAnimation) {
        Frames(1);
        // Where the count line is on screen now, after this frame's camera move.
        const eng::Vec3 at = Vector3Ext::ToCanvasPos(bottom->mBallCountPos->position(),
                                                     *eng::Camera::main(), *ui->mCanvas);
        // Frames in which the counter is hidden prove nothing and are passed over. `seen` then
        // makes sure that the loop didn't pass by checking no frame at all.
        if (!Shown(main->mBottomBallLastCountText.Get())) continue;
        seen = true;
        const eng::Vec3 placed = main->mBottomBallLastCountText->transform().localPosition();
        // On its point, or pinned above the banner; never a frame behind the camera.
        EXPECT_GE(placed.y, at.y - 0.5f);
        // Pinning moves the counter only upwards, so x must match closely while y above has just a
        // lower bound.
        EXPECT_NEAR(placed.x, at.x, 0.5f);
    }
    EXPECT_TRUE(seen) << "the count line came into view";
    ASSERT_TRUE(RunUntil([&] { return LevelReady(); }, 10));
    Frames(1);
    EXPECT_TRUE(Shown(main->mBottomBallLastCountText.Get()));
}

TEST_F(MainUITest, TheMultiplyOfferMultipliesTheBallsToPour) {
    ASSERT_NO_FATAL_FAILURE(StartAtLevel(3));
    SceneManager* scene = SceneManager::Instance();
    scene->mCup->mLevelTopItem->mShootCup->ShootCount = 5;
    TapPlayArea();
    ASSERT_TRUE(RunUntil([&] { return !scene->CurrentIsTop && LevelReady(); }, 60));
    MainUI* main = Main();
    ASSERT_TRUE(Shown(main->mBottomViewBtn.Get()));
    BallManager* balls = BallManager::Instance();
    // Taken on arrival, not from the 5 set above, so the product is right however many balls the
    // top view passed on.
    const int before = balls->mCurrentTotalBall;
    Press(main->mBottomViewBtn.Get());
    EXPECT_EQ(balls->mCurrentTotalBall, before * main->_bottomCount);
    EXPECT_EQ(main->mTopBallLastCountText->text, std::to_string(balls->mCurrentTotalBall));
    EXPECT_FALSE(Shown(main->mBottomViewBtn.Get()));
}

// Level 1 must retry without an ad and level 2 with exactly one. Either way a retry keeps the
// player on the same level.
TEST_F(MainUITest, TryAgainAsksForAnInterstitialFromLevelTwoOn) {
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        ASSERT_NO_FATAL_FAILURE(StartAtLevel(level));
        // Set for both levels, so the level alone can account for the difference in the count.
        ads->isCanShowInterstital = true;
        UIManager::Instance()->ShowUI(UIType::FailureUI);
        // The screen may need some frames to open after ShowUI, so it is waited for before its
        // button is used.
        ASSERT_TRUE(RunUntil([&] { return OpenScreen<FailureUI>(UIType::FailureUI); }, 2));
        Press(OpenScreen<FailureUI>(UIType::FailureUI)->mAgain.Get());
        EXPECT_EQ(ads->interstitials, level > 1 ? 1 : 0);
        ASSERT_TRUE(RunUntil([&] { return !IsOpen(UIType::FailureUI) && LevelReady(); }, 5));
        EXPECT_EQ(UserInfoManager::instance().CurrentLevel(), level);
    }
}

// Plays level `level` with `balls` balls to the carried cup's arrival in the bottom view.
void ToBottomView(MainUITest& t, int level, int balls) {
    // A fatal failure here ends only this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_NO_FATAL_FAILURE(t.StartAtLevel(level));
    SceneManager* scene = SceneManager::Instance();
    scene->mCup->mLevelTopItem->mShootCup->ShootCount = balls;
    t.TapPlayArea();
    ASSERT_TRUE(t.RunUntil([&] { return !scene->CurrentIsTop && t.LevelReady(); }, 60));
    // Lets the main screen update for the new view, so callers can read its tip and guide at once.
    t.Frames(1);
}

TEST_F(MainUITest, TheBottomViewSaysHowToPourOnTheFirstTwoLevelsUntilThePour) {
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        ASSERT_NO_FATAL_FAILURE(ToBottomView(*this, level, 3));
        MainUI* main = Main();
        EXPECT_EQ(Shown(main->mBottomTip.Get()), level <= 2);
        if (level <= 2) {
            EXPECT_EQ(main->mBottomTip->text, MainUI::BottomTipText(level));
        }
        // The tap that starts the pour must also take the tip away. On level 3 the check after it
        // only confirms that none appears.
        TapPlayArea();
        EXPECT_FALSE(Shown(main->mBottomTip.Get()));
    }
}

TEST_F(MainUITest, ThePourGuideStartsWhereTheFirstBallComesOutAndGoesWithThePour) {
    ASSERT_NO_FATAL_FAILURE(ToBottomView(*this, 3, 4));
    MainUI* main = Main();
    ASSERT_TRUE(main->mPourGuide->gameObject().activeInHierarchy());
    eng::GameObject& dots = main->mPourGuide->gameObject();
    // With at least three dots the loop below compares two pairs or more. With none or one it
    // would pass without checking anything.
    ASSERT_GT(dots.childCount(), 2u);
    // The dots fall from the mouth: each one lower than the one before.
    for (size_t i = 1; i < dots.childCount(); ++i)
        EXPECT_LT(dots.child(i)->transform().localPosition().y,
                  dots.child(i - 1)->transform().localPosition().y);
    // Read before the tap, because the guide goes away with the pour.
    const eng::Vec3 predicted = dots.child(0)->transform().localPosition();
    // Where the first poured ball appears, on the same canvas.
    BallManager* balls = BallManager::Instance();
    TapPlayArea();
    eng::Vec3 first;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The list can hold empty references and inactive balls. Only an active ball has come
            // out, and the search stops at the first one it finds.
            for (const eng::Ref<Ball>& ref : balls->_onUseBalls)
                if (Ball* b = ref.Get(); b && b->gameObject()->activeInHierarchy()) {
                    first = Vector3Ext::ToCanvasPos(b->transform().position(), *eng::Camera::main(),
                                                    *UIManager::Instance()->mCanvas);
                    return true;
                }
            return false;
        },
        3));
    EXPECT_NEAR(first.x, predicted.x, 4);
    EXPECT_NEAR(first.y, predicted.y, 4);
    // The guide is bound to the pour and not to the balls still falling, so the wait is for
    // isOnShoot to end, with one frame more for the screen to follow.
    ASSERT_TRUE(RunUntil([&] { return !balls->isOnShoot; }, 10));
    Frames(1);
    EXPECT_FALSE(main->mPourGuide->gameObject().activeInHierarchy()) << "the pour is over";
}

// A view with slopes under the cup: the stream lands on the right-hand slope and rolls off
// its lower end, far to the left of where it left the cup. The guide's end, on the count
// line, is where the poured balls cross it.
TEST_F(MainUITest, ThePourGuideEndsWhereTheStreamCrossesTheCountLine) {
    ASSERT_NO_FATAL_FAILURE(ToSlopeView());
    MainUI* main = Main();
    eng::GameObject& dots = main->mPourGuide->gameObject();
    ASSERT_TRUE(dots.activeInHierarchy());
    // The children run from the mouth downwards, so the last one is the guide's end.
    const float guideEnd = dots.child(dots.childCount() - 1)->transform().localPosition().x;
    const float guideStart = dots.child(0)->transform().localPosition().x;

    // The last place of each poured ball before the count line takes it.
    BallManager* balls = BallManager::Instance();
    // Keyed by the ball's address, used as its identity. Each entry holds the canvas x from the
    // latest frame in which that ball was active.
    std::map<const Ball*, float> last;
    std::vector<float> crossings;
    TapPlayArea();
    RunUntil(
        [&] {
            for (const eng::Ref<Ball>& ref : balls->_onUseBalls) {
                const Ball* b = ref.Get();
                if (!b) continue;
                if (b->gameObject()->activeInHierarchy()) {
                    last[b] =
                        Vector3Ext::ToCanvasPos(b->transform().position(), *eng::Camera::main(),
                                                *UIManager::Instance()->mCanvas)
                            .x;
                } else if (auto it = last.find(b); it != last.end()) {
                    // A ball that was active and no longer is has been taken by the count line, so
                    // its last x counts as the crossing.
                    crossings.push_back(it->second);
                    // Dropping the entry keeps the ball from being counted again in the next
                    // frame, while a ball that is used again starts a new entry.
                    last.erase(it);
                }
            }
            return crossings.size() >= 6;
        },
        10);
    // The result of the wait above is not checked, so this line is what fails when too few balls
    // crossed in ten seconds.
    ASSERT_GE(crossings.size(), 6u);
    std::sort(crossings.begin(), crossings.end());
    // The median keeps a single stray bounce from moving the result as it would a mean. With six
    // crossings it is the fourth smallest.
    const float median = crossings[crossings.size() / 2];
    // Without this a guide and a stream that both fell straight down would agree and pass, though
    // no slope had been followed.
    EXPECT_GT(guideStart - guideEnd, 150) << "the guide follows the slope down to the left";
    EXPECT_NEAR(median, guideEnd, 40) << "canvas units (a 1080-wide field)";
}

// The guide is traced again as soon as a wall under the cup changes, with the cup held still.
TEST_F(MainUITest, ThePourGuideFollowsTheViewsWallsFrameByFrame) {
    ASSERT_NO_FATAL_FAILURE(ToSlopeView());
    eng::GameObject& dots = Main()->mPourGuide->gameObject();
    ASSERT_TRUE(dots.activeInHierarchy());
    // Looks up the last dot anew on each call, since the guide may be traced with other positions
    // or another number of dots.
    auto end = [&] { return dots.child(dots.childCount() - 1)->transform().localPosition(); };
    const float start = dots.child(0)->transform().localPosition().x;
    const eng::Vec3 onSlope = end();
    ASSERT_GT(start - onSlope.x, 150);

    std::vector<eng::SegmentChainCollider*> slopes;
    // A std::function and not a plain lambda, because it has to call itself for the children.
    std::function<void(eng::GameObject&)> collect = [&](eng::GameObject& go) {
        for (const auto& c : go.components())
            if (auto* chain = dynamic_cast<eng::SegmentChainCollider*>(c.get()))
                slopes.push_back(chain);
        for (size_t i = 0; i < go.childCount(); ++i) collect(*go.child(i));
    };
    collect(*SceneManager::Instance()->mCup->mLevelBottomItem->gameObject());
    ASSERT_FALSE(slopes.empty());
    // Only the colliders change. The cup gets no input, so a guide traced again only when the cup
    // moves would keep its old end.
    for (auto* slope : slopes) slope->SetEnabled(false);
    Frames(1);
    // The bound of 100 lies below the 150 asserted earlier, so a guide that didn't change can't
    // meet both.
    EXPECT_LT(std::abs(start - end().x), 100) << "without the slopes the stream falls freely";
    for (auto* slope : slopes) slope->SetEnabled(true);
    Frames(1);
    // Exact equality is meant: the same walls and the same cup position must give the same trace.
    EXPECT_EQ(end(), onSlope);
}

TEST_F(MainUITest, TheJarCounterPopsOnEachTenAndHoldsStillThroughAPause) {
    ASSERT_NO_FATAL_FAILURE(StartAtLevel(1));
    MainUI* main = Main();
    eng::Text& counter = *main->mBottomBallLastCountText;
    // The size at rest. Later sizes are divided by it, so 1 means no pop whatever the font size
    // is.
    const float own = counter.fontSize;
    auto count = [](int n) {
        EventManager::instance().PostNotification(NotificationKey::OnBallThrowEvent, n);
    };
    auto size = [&] { return counter.fontSize / own; };

    // Stays below the first ten. The 10 posted next is the first count to reach a new one, and so
    // the first to pop.
    for (int n : {0, 8, 9}) count(n);
    Frames(3);
    EXPECT_FLOAT_EQ(size(), 1.0f) << "no ten passed yet";

    count(10);
    Frames(3);
    const float swelling = size();
    EXPECT_GT(swelling, 1.05f);
    EXPECT_EQ(main->mBottomBallLastCountText->text, "10/50");

    // The pop is caught half way, and 30 paused frames must leave the size exactly as it was.
    // After the second toggle it runs to its end.
    host->TogglePause();
    Frames(30);
    EXPECT_FLOAT_EQ(size(), swelling) << "the pop runs on while paused";
    host->TogglePause();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(size(), 1.0f) << "the pop ends where it began";

    // Within a ten, and a new level's 0, don't pop.
    for (int n : {11, 19, 0}) {
        count(n);
        Frames(3);
        EXPECT_FLOAT_EQ(size(), 1.0f) << n;
    }
    // A pop on top of one under way starts from the counter's own size, not the swollen one.
    count(20);
    Frames(4);
    // Comes four frames into the pop for 20. If this pop took the swollen size for its own, the
    // counter would stay larger than 1 afterwards.
    count(30);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(size(), 1.0f);
}

TEST_F(MainUITest, EachStarSoundsItsChordWhenTheCountReachesItsScore) {
    ASSERT_NO_FATAL_FAILURE(StartAtLevel(1));
    Main();
    LevelManager* level = LevelManager::Instance();
    SoundsManger* sounds = SoundsManger::Instance();
    ASSERT_TRUE(level && sounds);
    // What the star chords have played so far, each as the take it is heard as.
    auto chords = [&] {
        std::vector<std::string> heard;
        for (const auto& p : sounds->Players())
            if (p->clip() && p->clip()->name() == "star")
                heard.push_back(p->take() ? p->take()->name() : "star");
        return heard;
    };
    using Heard = std::vector<std::string>;
    const int one = level->mOneStarScore, two = level->mTwoStarScore;
    const int three = level->mThreeStarScore;
    // The first star's score is posted twice, as when a count is reported again, and must sound
    // only the first time.
    for (int n : {0, one - 1, one, one})
        EventManager::instance().PostNotification(NotificationKey::OnBallThrowEvent, n);
    EXPECT_EQ(chords(), Heard{"star"}) << "once, at the first star's score";
    // Steps over the second star's score, from one below to one above. The third star's chord is
    // then heard as star_2.
    for (int n : {two - 1, two + 1, three})
        EventManager::instance().PostNotification(NotificationKey::OnBallThrowEvent, n);
    // The second star's score was never posted, so it doesn't sound (nor does it light).
    EXPECT_EQ(chords(), (Heard{"star", "star_2"}));
}

TEST_F(MainUITest, TheFailureScreenShowsTheCountAgainstTheOneNeeded) {
    ASSERT_NO_FATAL_FAILURE(ToBottomView(*this, 2, 3));
    LevelBottomCheck* check = SceneManager::Instance()->mCup->mLevelBottomItem->mCheck.Get();
    ASSERT_TRUE(check);
    // Sets the count by hand, so the label can be checked without pouring 42 balls.
    check->_throwCount = 42;
    UIManager::Instance()->ShowUI(UIType::FailureUI);
    ASSERT_TRUE(RunUntil([&] { return OpenScreen<FailureUI>(UIType::FailureUI); }, 2));
    EXPECT_EQ(OpenScreen<FailureUI>(UIType::FailureUI)->mScoreText->text, "42 / 50");
}

TEST_F(MainUITest, AHeldDragSteersOnlyTheViewItBeganIn) {
    ASSERT_NO_FATAL_FAILURE(StartAtLevel(1));
    SceneManager* scene = SceneManager::Instance();
    scene->mCup->mLevelTopItem->mShootCup->ShootCount = 3;
    eng::Vec3 at = AutoPlayer::kPlayAreaPoint;
    // Pushes one move per frame from the last position, as a finger would: move(3, 20) carries the
    // pointer 60 to the right over 20 frames.
    auto move = [&](float dx, int frames) {
        for (int i = 0; i < frames; ++i) {
            at.x += dx;
            input->Push({eng::PointerEvent::Type::Move, at.x, at.y});
            Frames(1);
        }
    };
    // A drag begun in the top view, held through the phase's end and the slide down.
    input->Push({eng::PointerEvent::Type::Down, at.x, at.y});
    Frames(1);
    move(-2, 10);
    ASSERT_TRUE(scene->isOnDrop);
    ASSERT_TRUE(RunUntil([&] { return !scene->CurrentIsTop && LevelReady(); }, 60));
    CupBase* carried = scene->mCup->mCurrentCup.Get();
    ASSERT_TRUE(carried);
    const float x = carried->transform().position().x;
    move(3, 20);
    // Leaves time for a delayed or eased movement to show, which a check right after the last move
    // could miss.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(carried->transform().position().x, x) << "the old drag steers nothing";
    EXPECT_FALSE(scene->isOnDrop) << "nor pours";
    // Ends the old drag. Without the release the next Down would not stand for a new press.
    input->Push({eng::PointerEvent::Type::Up, at.x, at.y});
    Frames(1);
    // A new press steers the new view.
    input->Push({eng::PointerEvent::Type::Down, at.x, at.y});
    Frames(1);
    move(3, 20);
    Seconds(0.3);
    EXPECT_GT(carried->transform().position().x, x + 0.5f);
    input->Push({eng::PointerEvent::Type::Up, at.x, at.y});
    Frames(1);
    // Behind the rank screen nothing steers, even a press begun there.
    UIManager::Instance()->ShowUI(UIType::RankUI, 60);
    ASSERT_TRUE(RunUntil([&] { return IsOpen(UIType::RankUI); }, 2));
    // Read again, because the drag before has moved the cup since `x` was taken.
    const float behind = carried->transform().position().x;
    input->Push({eng::PointerEvent::Type::Down, at.x, at.y});
    Frames(1);
    move(-3, 20);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(carried->transform().position().x, behind);
    input->Push({eng::PointerEvent::Type::Up, at.x, at.y});
    Frames(1);
}

TEST_F(MainUITest, AGateKindIsExplainedOnceTheFirstTimeALevelShowsIt) {
    // Level 3's bottom view has the first bumper bars.
    ASSERT_NO_FATAL_FAILURE(ToBottomView(*this, 3, 3));
    MainUI* main = Main();
    ASSERT_TRUE(main->mGateTip->activeInHierarchy());
    EXPECT_EQ(main->mGateTip->GetComponentInChildren<eng::Text>()->text,
              GateTips::Line(GateTips::Kind::Reflect));
    // The tenth of a second on top keeps the check clear of the very frame in which the tip is due
    // to go.
    Seconds(MainUI::kGateTipSeconds + 0.1);
    EXPECT_FALSE(main->mGateTip->activeInHierarchy());
    // The next start of the same level says nothing.
    ASSERT_NO_FATAL_FAILURE(ToBottomView(*this, 3, 3));
    // The screen is fetched anew after the restart. What has been explained must outlast
    // StartAtLevel, or the tip would show a second time.
    EXPECT_FALSE(Main()->mGateTip->activeInHierarchy());
}

}  // namespace
}  // namespace sctest
