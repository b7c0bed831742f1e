/*
 * Pushes pad events into the running start scene and checks the three things KeyBindings does with
 * them: steering the cup, pausing or tapping, and moving a focus between buttons. Steering is read
 * from the cup's target, the focus from the KeyBindings component itself. What A does depends on
 * that focus: with none it taps the play field, otherwise it presses the focused button. So the
 * order of the presses matters within each test.
 */
#include <set>
#include <string>
#include <vector>

#include "app/input/KeyBindings.h"
#include "audio/SoundsManger.h"
#include "engine/scene/GameObject.h"
#include "gameplay/CupControl.h"
#include "gameplay/LevelManager.h"
#include "screens/SettingUI.h"
#include "screens/StartSceneFixture.h"

namespace sctest {
namespace {

using Type = eng::PadEvent::Type;

// A pad's input as a script or the window pushes it, played on the start scene's first level.
struct PadBindingsTest : StartSceneFixture {
    CupControl* cups = nullptr;
    KeyBindings* bindings = nullptr;

    void SetUp() override {
        ASSERT_TRUE(WaitForLevel());
        cups = SceneManager::Instance()->mCup.Get();
        ASSERT_TRUE(cups && cups->mCurrentCup);
        // The bindings are a component of the root object "Run". They are fetched because the
        // focus can't be read through the input queue.
        eng::GameObject* run = engine->FindRoot("Run");
        bindings = run ? run->GetComponent<KeyBindings>() : nullptr;
        ASSERT_TRUE(bindings);
    }
    // Without a type this is a whole press; Down and Up are for holding a button over several
    // frames.
    void Pad(const std::string& name, Type type = Type::Press, float value = 0) {
        input->PushPad(eng::PadEvent{type, name, value});
    }
    static float Pixels(float units) { return units * LevelManager::Instance()->mMovePercent; }
};

TEST_F(PadBindingsTest, TheStickAndTheDpadSteerTheCup) {
    const float perFrame = KeyBindings::kSteerSpeed * static_cast<float>(kFrame);
    struct Case {
        const char* what;
        // A count of 0 runs no frame after the event, so the next event falls into the same frame.
        std::vector<std::pair<eng::PadEvent, int>> steps;  // an event, then frames
        float pixels;
    };
    // The stick's speed follows how far it leans: half left for 10 frames gives -0.5 * 10 *
    // perFrame. The 5 frames after it is centred add nothing to that, so the cup must stop with
    // the stick. The d-pad moves like the arrow keys, with kSteerStep as the least a press gives.
    const Case cases[] = {
        {"stick half left, 10 frames",
         {{{Type::Axis, "leftx", -0.5f}, 10}, {{Type::Axis, "leftx", 0}, 5}},
         -0.5f * 10 * perFrame},
        {"stick full right, 6 frames",
         {{{Type::Axis, "leftx", 1}, 6}, {{Type::Axis, "leftx", 0}, 5}},
         6 * perFrame},
        {"stick up and down only",
         {{{Type::Axis, "lefty", 1}, 6}, {{Type::Axis, "lefty", 0}, 1}},
         0},
        {"a d-pad press", {{{Type::Press, "dpright"}, 1}}, KeyBindings::kSteerStep},
        {"d-pad held 12 frames",
         {{{Type::Down, "dpleft"}, 12}, {{Type::Up, "dpleft"}, 1}},
         -12 * perFrame},
        {"d-pad down and up at once",
         {{{Type::Down, "dpleft"}, 0}, {{Type::Up, "dpleft"}, 1}},
         -KeyBindings::kSteerStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read anew for each case, since the cup stays where the last one left it.
        const float start = cups->TargetX();
        for (const auto& [event, frames] : c.steps) {
            input->PushPad(event);
            Frames(frames);
        }
        EXPECT_NEAR(Pixels(cups->TargetX() - start), c.pixels, 0.05f);
    }
    EXPECT_FALSE(SceneManager::Instance()->isOnDrop) << "steering alone doesn't drop";
}

TEST_F(PadBindingsTest, StartPausesAndResumesAndATaps) {
    Pad("start");
    Frames(1);
    EXPECT_TRUE(host->Paused());
    Pad("start");
    Frames(1);
    EXPECT_FALSE(host->Paused());
    // Looked at before A is pressed, so a drop caused by Start could not pass for A's.
    EXPECT_FALSE(SceneManager::Instance()->isOnDrop);
    Pad("a");
    Frames(3);
    EXPECT_TRUE(SceneManager::Instance()->isOnDrop) << "A with nothing focused taps";
}

// The settings screen played with the pad alone: the d-pad moves the focus between its
// buttons, A presses the focused one, B closes the screen.
TEST_F(PadBindingsTest, TheDpadFocusesAScreensButtonsAndAPressesThem) {
    Pad("dpup");
    Frames(1);
    // Nothing has been focused so far, so the first move has to pick a button by itself. A on that
    // button then opens the settings.
    eng::Button* first = bindings->focus().Current();
    ASSERT_TRUE(first) << "up on the play field focuses one of its buttons";
    Pad("a");
    ASSERT_TRUE(RunUntil([&] { return OpenScreen<SettingUI>(UIType::SettingUI); }, 2));
    EXPECT_FALSE(SceneManager::Instance()->isOnDrop) << "the focused button, not a tap";
    auto* settings = OpenScreen<SettingUI>(UIType::SettingUI);
    Seconds(1);  // the screen slides in; its buttons count once at rest
    std::vector<eng::Button*> visited;
    for (const char* way : {"dpdown", "dpdown", "dpdown", "dpup", "dpright", "dpleft"}) {
        Pad(way);
        Frames(1);
        visited.push_back(bindings->focus().Current());
        // The focus must never be lost on the way: a move that finds no button in its direction
        // has to leave one focused.
        ASSERT_TRUE(visited.back()) << way;
    }
    // Each focused button belongs to the settings screen, and the moves reach more than one.
    for (eng::Button* b : visited)
        EXPECT_TRUE(b->gameObject()->IsDescendantOf(settings->gameObject()));
    EXPECT_GT(std::set<eng::Button*>(visited.begin(), visited.end()).size(), 1u);

    // Focus the sound switch and press it.
    SoundsManger* sounds = SoundsManger::Instance();
    const bool sound = sounds->EnableSound();
    // The moves above may have left the focus anywhere on the screen, so this tries up to three
    // steps down and then three up. The focus is compared before each step, so the search stops on
    // the switch and doesn't run past it.
    for (int i = 0; i < 6 && bindings->focus().Current() != settings->mSound.Get(); ++i) {
        Pad(i < 3 ? "dpdown" : "dpup");
        Frames(1);
    }
    ASSERT_EQ(bindings->focus().Current(), settings->mSound.Get());
    Pad("a");
    Frames(3);
    EXPECT_NE(sounds->EnableSound(), sound);
    // Pressing a switch must not close the screen; that is left to B below.
    EXPECT_TRUE(IsOpen(UIType::SettingUI));

    Pad("b");
    ASSERT_TRUE(RunUntil([&] { return !IsOpen(UIType::SettingUI); }, 2));
    // The screen is closed by now, so this B reaches the play field, where Escape would have
    // opened the settings again.
    Pad("b");
    Frames(2);
    EXPECT_FALSE(IsOpen(UIType::SettingUI)) << "B on the play field opens nothing";
}

}  // namespace
}  // namespace sctest
