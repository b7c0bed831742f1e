/*
 * Pushes key events into the input queue of the running start scene and checks what KeyBindings
 * makes of them: steering, taps, the sound switch and leaving the rank screen. Events are pushed
 * between frames and take effect when frames run, so the number of frames after each push matters.
 * Steering is measured as the change of the cup's target, turned back into finger pixels. Presses,
 * repeats and releases are pushed separately where the test is about telling them apart.
 */
#include <functional>
#include <vector>

#include "app/input/KeyBindings.h"
#include "audio/SoundsManger.h"
#include "data/UserInfoManager.h"
#include "gameplay/CupControl.h"
#include "gameplay/LevelManager.h"
#include "screens/RankUI.h"
#include "screens/StartSceneFixture.h"

namespace sctest {
namespace {

using Type = eng::KeyEvent::Type;

struct KeyBindingsTest : StartSceneFixture {
    CupControl* cups = nullptr;

    // A fatal failure here keeps the test body from running, so the tests can use the cup without
    // checking it again.
    void SetUp() override {
        ASSERT_TRUE(WaitForLevel());
        cups = SceneManager::Instance()->mCup.Get();
        ASSERT_TRUE(cups && cups->mCurrentCup);
    }
    // Pushes one half of a press, or a repeat of it. A whole press goes through PushKey with the
    // name alone, as the scripted case does.
    void Push(const std::string& key, Type type, bool repeat = false) {
        input->PushKey(eng::KeyEvent{key, type, repeat});
    }
    // Finger pixels of a cup movement in world units.
    static float Pixels(float units) { return units * LevelManager::Instance()->mMovePercent; }
};

TEST_F(KeyBindingsTest, AHeldArrowSteersAtASteadySpeedFromTheFirstFrameWhateverItsRepeats) {
    // The desktop repeats a held key after a delay, then every few frames: the cup must move
    // the same every frame regardless, and a press however short moves at least the least step.
    const float perFrame = KeyBindings::kSteerSpeed * static_cast<float>(kFrame);
    struct Case {
        const char* what;
        int heldFrames;   // 0: the key goes down and up within one frame
        int repeatEvery;  // frames between the desktop's repeats (0: none)
        bool scripted;    // a whole press, as scripts and automatic players push it
        float pixels;
    };
    // Cases of 12 frames expect the speed times the frames, with or without repeats. The short
    // ones expect kSteerStep, whether the key was held for 0 or for 2 frames.
    for (const Case c : {Case{"held 12 frames", 12, 0, false, 12 * perFrame},
                         Case{"held 12 frames, repeats every 2", 12, 2, false, 12 * perFrame},
                         Case{"held 12 frames, repeats every frame", 12, 1, false, 12 * perFrame},
                         Case{"down and up in one frame", 0, 0, false, KeyBindings::kSteerStep},
                         Case{"held 2 frames", 2, 0, false, KeyBindings::kSteerStep},
                         Case{"a scripted press", 0, 0, true, KeyBindings::kSteerStep}}) {
        SCOPED_TRACE(c.what);
        for (const char* key : {"Left", "Right"}) {
            SCOPED_TRACE(key);
            // Turns movement to the left positive, so both keys share one expected value. Left and
            // then Right by the same amount also bring the cup back to where the case began.
            const float sign = std::string(key) == "Left" ? -1.0f : 1.0f;
            const float start = cups->TargetX();
            if (c.scripted) {
                input->PushKey(key);
                Frames(1);
            } else if (c.heldFrames == 0) {
                Push(key, Type::Down);
                Push(key, Type::Up);
                Frames(1);
            } else {
                Push(key, Type::Down);
                std::vector<float> steps;
                for (int f = 0; f < c.heldFrames; ++f) {
                    // Frame 0 is left out because the press itself was pushed for it; with
                    // repeatEvery at 2, repeats go in before frames 2, 4, 6, 8 and 10.
                    if (c.repeatEvery && f > 0 && f % c.repeatEvery == 0)
                        Push(key, Type::Down, true);
                    const float before = cups->TargetX();
                    Frames(1);
                    steps.push_back(Pixels(cups->TargetX() - before) * sign);
                }
                // The frames are checked one by one because a late start followed by a jump could
                // give the right total.
                for (float step : steps) EXPECT_NEAR(step, perFrame, 1e-2f);
                // The release makes up what a short hold lacks: after 2 frames the cup has moved 2
                // * perFrame, and the frame after the release adds the rest of kSteerStep. After
                // 12 frames nothing is added.
                Push(key, Type::Up);
                Frames(1);
            }
            EXPECT_NEAR(Pixels(cups->TargetX() - start) * sign, c.pixels, 1e-2f);
        }
    }
    EXPECT_FALSE(SceneManager::Instance()->isOnDrop) << "steering alone doesn't drop";
}

TEST_F(KeyBindingsTest, AKeyActsOncePerPressNeverOnItsRepeats) {
    // Enter held on the rank screen pressed Next on every repeat; a tap is two pointer events.
    for (const char* key : {"Return", "Space", "Keypad Enter"}) {
        SCOPED_TRACE(key);
        Push(key, Type::Down);
        Frames(1);
        // The key is handled in one frame and its tap waits in the queue for the next. The frame
        // after this plays it, so the queue is empty before the repeats go in and whatever is
        // found then would be theirs.
        EXPECT_EQ(input->pending().size(), 2u) << "the tap";
        Frames(1);
        for (int i = 0; i < 3; ++i) Push(key, Type::Down, true);
        Push(key, Type::Up);
        Frames(1);
        EXPECT_TRUE(input->pending().empty()) << "no tap on a repeat or the release";
        Frames(1);
    }
    SoundsManger* sounds = SoundsManger::Instance();
    const bool sound = sounds->EnableSound();
    Push("M", Type::Down);
    Push("M", Type::Down, true);
    Push("M", Type::Down, true);
    Frames(1);
    EXPECT_NE(sounds->EnableSound(), sound) << "toggled once, not once a repeat";
}

TEST_F(KeyBindingsTest, EscapeAndAPadsBLeaveTheRankScreenByItsNextButton) {
    struct Case {
        const char* what;
        std::function<void()> press;
    } cases[] = {
        {"Escape", [this] { Push("Escape", Type::Down); }},
        {"pad B",
         [this] {
             input->PushPad(eng::PadEvent{eng::PadEvent::Type::Press, "b", 0});
         }},
    };
    // Carried over from case to case: each must raise the level by exactly one, so a press that
    // counted twice would fail here.
    int level = UserInfoManager::instance().CurrentLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed on each pass, since Next in the case before went on to a new level.
        ASSERT_TRUE(WaitForLevel());
        UIManager::Instance()->ShowUI(UIType::RankUI, 63);
        ASSERT_TRUE(RunUntil([&] { return OpenScreen<RankUI>(UIType::RankUI) != nullptr; }, 2));
        RankUI* rank = OpenScreen<RankUI>(UIType::RankUI);
        Frames(2);
        // A press that comes too early must be dropped, not kept: the screen stays open, and the
        // level may rise by just one in the end.
        c.press();
        Frames(3);
        EXPECT_TRUE(IsOpen(UIType::RankUI)) << "nothing before Next shows";
        ASSERT_TRUE(RunUntil([&] { return rank->mNext->gameObject()->activeInHierarchy(); }, 5));
        Seconds(0.3);  // at rest under the pointer
        c.press();
        ASSERT_TRUE(RunUntil([&] { return !IsOpen(UIType::RankUI); }, 2));
        EXPECT_EQ(UserInfoManager::instance().CurrentLevel(), ++level) << "Next, once";
        // On the play field Escape opens the settings, so the press that closes this screen must
        // not act there as well.
        EXPECT_FALSE(IsOpen(UIType::SettingUI)) << "not the play field's Escape";
    }
}

}  // namespace
}  // namespace sctest
