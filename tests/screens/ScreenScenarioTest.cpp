// Whole cycles through the real start scene, played with pointer events and keys as a person
// plays: the screens at start-up, the drop, a restart, a lost level retried, the settings and
// their persistence, a won level carried on to the next.
#include "audio/SoundsManger.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "gameplay/BallManager.h"
#include "gameplay/CupControl.h"
#include "gameplay/CupShoot.h"
#include "gameplay/LevelTopBase.h"
#include "gameplay/StratagemDecrease.h"
#include "screens/FailureUI.h"
#include "screens/Hud3DTextUI.h"
#include "screens/MainUI.h"
#include "screens/NoticeUI.h"
#include "screens/RankUI.h"
#include "screens/SettingUI.h"
#include "screens/StartSceneFixture.h"

namespace sctest {
namespace {

// The lookups run again at each call instead of being kept, because Stop and Start build a new
// host with new screens. Main() gives null while the main screen isn't active.
struct ScreenScenarioTest : StartSceneFixture {
    MainUI* Main() { return OpenScreen<MainUI>(UIType::MainUI); }
    // A null counts as not shown, so an expected piece that is missing fails its check instead of
    // crashing the run. The state is taken through the hierarchy: an active object under a hidden
    // parent isn't shown.
    static bool Shown(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const eng::GameObject* o) { return o && o->activeInHierarchy(); }
    eng::RawImage* Mask() { return UIManager::Instance()->mBlackMask.Get(); }

    // Plays the current level with `shots` balls in the shooting cup: tap, wait for the
    // bottom view, tap again.
    void PlayWith(int shots) {
        ASSERT_TRUE(WaitForLevel());
        SceneManager* scene = SceneManager::Instance();
        CupShoot* shoot = scene->mCup->mLevelTopItem->mShootCup.Get();
        shoot->ShootCount = shots;
        TapPlayArea();
        ASSERT_TRUE(scene->isOnDrop);
        ASSERT_TRUE(RunUntil([&] { return !scene->CurrentIsTop && LevelReady(); }, 60));
        TapPlayArea();
    }
};

TEST_F(ScreenScenarioTest, StartUpOpensTheLabelsTheMainScreenAndTheNotices) {
    ASSERT_TRUE(WaitForLevel());
    UIManager* ui = UIManager::Instance();
    for (UIType t : {UIType::Hud3DTextUI, UIType::MainUI, UIType::NoticeUI})
        EXPECT_TRUE(ui->IsOpen(t)) << UITypeName(t);
    ASSERT_TRUE(ui->TextUI() && ui->NoticeUIScreen());

    MainUI* main = Main();
    ASSERT_TRUE(main);
    SceneManager* scene = SceneManager::Instance();
    // Read from the cup, so the label is compared with the level's own data and not with a number
    // repeated here.
    const int shots = scene->mCup->mLevelTopItem->mShootCup->ShootCount;
    EXPECT_EQ(main->mShootBallLastCountText->text, std::to_string(shots));
    EXPECT_EQ(main->mBottomBallLastCountText->text, "0/50");
    EXPECT_EQ(main->mLevelText->text, "Level 1");
    // Level 1: the hand swings, no plus offer; settings, not restart.
    EXPECT_TRUE(Shown(main->mNoticeView.Get()));
    EXPECT_FALSE(Shown(main->mTopViewBtn.Get()));
    EXPECT_TRUE(Shown(main->mSettingButton.Get()));
    EXPECT_FALSE(Shown(main->mRestartButton.Get()));
    // Every labelled gate of both views has its label.
    EXPECT_FALSE(ui->TextUI<Hud3DTextUI>()->_OnUseItems.empty());
    // The check that the map isn't empty comes first, since this loop would pass without looking
    // at anything if no gate had a label.
    for (const auto& [gate, item] : ui->TextUI<Hud3DTextUI>()->_OnUseItems)
        EXPECT_TRUE(Shown(item.text.Get()) && !item.text->text.empty());
    // No modal screen has been opened in this test, so both a mask that is null and one that is
    // inactive are accepted.
    EXPECT_FALSE(Mask() && Mask()->isActiveAndEnabled());
}

TEST_F(ScreenScenarioTest, ATapDropsAndTheRestartButtonPlaysTheSameLevelAgain) {
    ASSERT_TRUE(WaitForLevel());
    SceneManager* scene = SceneManager::Instance();
    MainUI* main = Main();
    // The tap steps one frame, and the switch to the dropping state must be complete by its end:
    // the checks down to the guide picture run before any further frame.
    TapPlayArea();
    EXPECT_TRUE(scene->isOnDrop);
    EXPECT_FALSE(Shown(main->mNoticeView.Get()));
    EXPECT_FALSE(Shown(main->mSettingButton.Get()));
    ASSERT_TRUE(Shown(main->mRestartButton.Get()));
    EXPECT_FALSE(Shown(main->mGuideImg.Get()));
    Seconds(1);
    EXPECT_GT(BallManager::Instance()->InPlayCount(), 0u);
    EXPECT_TRUE(Shown(main->mGuideImg.Get()));  // once the cup has tipped
    TapPlayArea();                              // a second tap while it pours does nothing
    EXPECT_TRUE(scene->isOnDrop);

    // While the star show runs the restart button does nothing.
    UIManager::Instance()->ShowUI(UIType::ShowStarUI);
    ASSERT_TRUE(RunUntil([&] { return OpenScreen<UIBase>(UIType::ShowStarUI) != nullptr; }, 2));
    // The placed view's address tells whether the level was placed again: the same pointer after
    // the call means the restart was refused. The handler is called directly, which tests its own
    // refusal whether or not a pointer could reach the button under the star show.
    eng::GameObject* view = scene->PlacedTopView();
    main->OnRestartButtonEvent();
    EXPECT_EQ(scene->PlacedTopView(), view);
    // Has to come before the press below: with the star show still open the button would do
    // nothing and the drop would go on.
    UIManager::Instance()->CloseUI(UIType::ShowStarUI);

    // Unlike the direct call above, this goes through the pointer events, so it also needs the
    // button to be reachable on screen. The drop flag must be down within the frame of the tap,
    // before the level is ready again.
    Press(main->mRestartButton.Get());
    EXPECT_FALSE(scene->isOnDrop);
    ASSERT_TRUE(WaitForLevel());
    EXPECT_EQ(UserInfoManager::instance().CurrentLevel(), 1);
    EXPECT_TRUE(scene->CurrentIsTop);
    EXPECT_TRUE(Shown(main->mSettingButton.Get()));
    EXPECT_TRUE(Shown(main->mNoticeView.Get()));
    EXPECT_FALSE(UIManager::Instance()->TextUI<Hud3DTextUI>()->_OnUseItems.empty());
}

TEST_F(ScreenScenarioTest, ALostLevelShowsTheFailureScreenAndTryAgainReplaysIt) {
    ASSERT_TRUE(WaitForLevel());
    // One ball, and a take-away gate across the view right under the shooting cup.
    SceneManager* scene = SceneManager::Instance();
    LevelTopBase* top = scene->mCup->mLevelTopItem.Get();
    top->mShootCup->ShootCount = 1;
    eng::GameObject* gate = eng::GameObject::Create("Gate", top->gameObject());
    // The gate is placed from the cup's position 1.5 lower, and its width of 8 catches the ball
    // wherever it leaves the cup.
    gate->transform().SetPosition(top->mShootCup->transform().position() + eng::Vec3{0, -1.5f, 0});
    auto* box = gate->AddComponent<eng::BoxCollider>();
    // A trigger reports the ball passing through it; a solid box would hold the ball up instead.
    box->isTrigger = true;
    box->size = {8, 0.6f, 1};
    // Taking away 3 when a single ball was shot leaves nothing to reach the bottom cup, so the
    // level is lost without any chance in it.
    gate->AddComponent<StratagemDecrease>()->mDestination = 3;
    TapPlayArea();
    ASSERT_TRUE(RunUntil([&] { return IsOpen(UIType::FailureUI); }, 20));
    FailureUI* failure = nullptr;
    // Being open and being usable are waited for separately: OpenScreen also needs an active
    // record whose screen object exists and has the type asked for.
    ASSERT_TRUE(RunUntil(
        [&] { return (failure = OpenScreen<FailureUI>(UIType::FailureUI)) != nullptr; }, 2));
    Frames(2);
    // The modal screen is dimmed behind: the mask is its first child.
    ASSERT_TRUE(Mask());
    EXPECT_TRUE(Mask()->isActiveAndEnabled());
    EXPECT_EQ(failure->gameObject()->child(0), Mask()->gameObject());
    // A tap on the play area goes to the mask, not to the game.
    TapPlayArea();
    EXPECT_TRUE(IsOpen(UIType::FailureUI));

    Press(failure->mAgain.Get());
    // Closing the screen isn't enough: the level must also be placed, with the camera at rest and
    // no drop running, before the state below means anything.
    ASSERT_TRUE(RunUntil([&] { return !IsOpen(UIType::FailureUI) && LevelReady(); }, 10));
    EXPECT_TRUE(scene->CurrentIsTop);
    EXPECT_EQ(UserInfoManager::instance().CurrentLevel(), 1);
    // The mask isn't lost with the screen it was dimming: it is still reached here and is only
    // inactive.
    EXPECT_FALSE(Mask()->isActiveAndEnabled());
}

TEST_F(ScreenScenarioTest, TheSettingsTogglesPersistToTheNextRun) {
    ASSERT_TRUE(WaitForLevel());
    Press(Main()->mSettingButton.Get());
    ASSERT_TRUE(RunUntil([&] { return OpenScreen<SettingUI>(UIType::SettingUI) != nullptr; }, 2));
    auto* settings = OpenScreen<SettingUI>(UIType::SettingUI);
    EXPECT_TRUE(Mask()->isActiveAndEnabled());
    // Reads the picture from the button's own image at each call, so the same lambda can be used
    // before and after a press.
    auto picture = [](eng::Button* b) {
        return b->gameObject()->GetComponent<eng::Image>()->sprite;
    };
    // The data directory is new for each test, so this is the default: sound on.
    EXPECT_EQ(picture(settings->mSound.Get()), settings->mOpen);

    Press(settings->mSound.Get());
    EXPECT_FALSE(SoundsManger::Instance()->EnableSound());
    EXPECT_EQ(picture(settings->mSound.Get()), settings->mClose);
    Press(settings->mShake.Get());
    Press(settings->mShake.Get());  // twice: back where it was
    EXPECT_TRUE(SoundsManger::Instance()->EnableShake());
    EXPECT_EQ(picture(settings->mShake.Get()), settings->mOpen);
    Press(settings->mCloseBtn.Get());
    ASSERT_TRUE(RunUntil([&] { return !IsOpen(UIType::SettingUI); }, 2));
    EXPECT_FALSE(Mask()->isActiveAndEnabled());

    // The screens fetched so far belong to the old host, so `settings` must be fetched again
    // before it is used. The managers that Stop deposes start afresh too, while the data directory
    // stays, so the sound being off below shows that the choice was saved and read back.
    Stop();
    Start();
    ASSERT_TRUE(WaitForLevel());
    EXPECT_FALSE(SoundsManger::Instance()->EnableSound());
    EXPECT_TRUE(SoundsManger::Instance()->EnableShake());
    Key("Escape");
    ASSERT_TRUE(RunUntil([&] { return OpenScreen<SettingUI>(UIType::SettingUI) != nullptr; }, 2));
    settings = OpenScreen<SettingUI>(UIType::SettingUI);
    // Gives the reopened screen a frame before its picture is compared with the saved state.
    Frames(1);
    EXPECT_EQ(picture(settings->mSound.Get()), settings->mClose);
}

TEST_F(ScreenScenarioTest, DesktopKeysDriveTheSameScreens) {
    ASSERT_TRUE(WaitForLevel());
    SceneManager* scene = SceneManager::Instance();
    CupControl* cups = scene->mCup.Get();
    // Copied as a number before the key is sent, because the cup's transform is what the key
    // changes.
    const float x = cups->mCurrentCup->transform().position().x;
    Key("Left");
    // 0.2 seconds is 12 frames, on top of the 2 that Key runs, which gives the cup time to move
    // visibly left.
    Seconds(0.2);
    EXPECT_LT(cups->mCurrentCup->transform().position().x, x);
    EXPECT_FALSE(scene->isOnDrop);  // steering alone doesn't drop

    Key("Escape");
    ASSERT_TRUE(RunUntil([&] { return OpenScreen<SettingUI>(UIType::SettingUI) != nullptr; }, 2));
    Key("Space");  // the mask takes it: no drop behind the settings
    EXPECT_FALSE(scene->isOnDrop);
    // The same key opens and closes the settings. They must be closed before Space is tried again,
    // or the mask would take that press as well.
    Key("Escape");
    ASSERT_TRUE(RunUntil([&] { return !IsOpen(UIType::SettingUI); }, 2));

    Key("M");
    EXPECT_FALSE(SoundsManger::Instance()->EnableSound());
    Key("Space");
    EXPECT_TRUE(scene->isOnDrop);
    // Restarts in the middle of the drop, and the drop flag must be down by the end of the two
    // frames that Key steps.
    Key("R");
    EXPECT_FALSE(scene->isOnDrop);
    ASSERT_TRUE(WaitForLevel());
}

TEST_F(ScreenScenarioTest, AWonLevelGoesThroughTheStarsAndTheRankScreenToTheNext) {
    // From here the component plays the level by itself; the test only steps frames and watches.
    eng::GameObject::Create("Player")->AddComponent<AutoPlayer>();
    bool stars = false, rank = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The condition is evaluated before each frame, and the flags keep what was once seen.
            // Both screens come and go during the wait, so a single look at the end could miss
            // them.
            stars |= IsOpen(UIType::ShowStarUI);
            rank |= IsOpen(UIType::RankUI);
            return UserInfoManager::instance().CurrentLevel() == 2;
        },
        120));
    EXPECT_TRUE(stars);
    EXPECT_TRUE(rank);
    const UserInfoManager& record = UserInfoManager::instance();
    EXPECT_GE(record.TotalScore(), 50);
    // The record started empty and one level has been won, so the best score and the total must be
    // the same number.
    EXPECT_EQ(record.BestScore(), record.TotalScore());
    // The division drops the remainder: a total of 50 gives 50 / 21 = 2 and rank 19998, and the
    // rank improves by one for every full 21 points.
    EXPECT_EQ(record.Rank(), 20000 - record.TotalScore() / 21);
    // The level number already reads 2 while the rank screen may still be open, so the label is
    // checked only after that screen has gone and the new level is placed.
    ASSERT_TRUE(RunUntil([&] { return !IsOpen(UIType::RankUI) && LevelReady(); }, 10));
    EXPECT_EQ(Main()->mLevelText->text, "Level 2");
}

}  // namespace
}  // namespace sctest
