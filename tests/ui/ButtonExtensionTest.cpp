/*
 * Drives a ButtonExtension with pointer events pushed into a UI fixture and checks its press
 * animation, its click, double click and hold events, and its grey helpers. The fixture builds one
 * button and counts each event in a listener. The tests set the mode, push a Down or Up, let
 * frames of 1/60 s pass and then read the counters or the scale. Clicks are reported with a delay,
 * so a test has to wait before it can tell that one came or didn't.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/UIFixture.h"
#include "ui/ButtonExtension.h"

namespace {

using eng::PointerEvent;
using QVBaseCore::ButtonExtension;
using QVBaseCore::ButtonType;

class ButtonExtensionTest : public UIFixture {
  protected:
    ButtonExtensionTest() {
        go = Element(root, "Btn", {300, 150});
        go->AddComponent<eng::Image>();
        button = go->AddComponent<eng::Button>();
        ext = go->AddComponent<ButtonExtension>();
        ext->onClick.AddListener([this] { ++clicks; });
        ext->onDoubleClick.AddListener([this] { ++doubles; });
        ext->onPress.AddListener([this] { ++presses; });
        ext->OnPressEnd.AddListener([this] { ++pressEnds; });
    }
    // Down and Up each run a frame, so the event has been handled when they return.
    void Down() { Push(PointerEvent::Type::Down, 270, 480), Frame(); }
    void Up() { Push(PointerEvent::Type::Up, 270, 480), Frame(); }
    // The 1e-9 absorbs rounding in the sum, which could otherwise add a frame: Wait(0.1) runs 6
    // frames.
    void Wait(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) Frame();
    }
    float ScaleX() const { return go->transform().localScale().x; }

    eng::GameObject* go = nullptr;
    eng::Button* button = nullptr;
    ButtonExtension* ext = nullptr;
    int clicks = 0, doubles = 0, presses = 0, pressEnds = 0;
};

TEST_F(ButtonExtensionTest, AnimatedShrinksAndSpringsBackToRestOnRealTime) {
    ext->mType = ButtonType::Animated;
    engine.time().timeScale = 0;  // an advert is showing: the press still animates
    Down();
    Wait(0.1);
    Up();
    Wait(0.1);
    // 0.1 s after the release the button is still visibly small, but has never to go below 0.9;
    // the tolerance covers float rounding.
    EXPECT_LT(ScaleX(), 0.97f);
    EXPECT_GE(ScaleX(), 0.9f - 1e-4f);
    Wait(0.8);
    EXPECT_FLOAT_EQ(ScaleX(), 1);
}

TEST_F(ButtonExtensionTest, TouchUpSideDownStaysSmallWhileHeld) {
    ext->mType = ButtonType::TouchUpSideDownAnimated;
    Down();
    Wait(1.0);
    EXPECT_FLOAT_EQ(ScaleX(), 0.9f);
    Up();
    Wait(0.6);
    EXPECT_FLOAT_EQ(ScaleX(), 1);
}

TEST_F(ButtonExtensionTest, ALongHoldFiresEveryFrameAfterTheThresholdThenEndsWithoutClick) {
    Down();
    Wait(2.0);
    // Read before the release, so it counts only the presses fired during the hold. Two seconds
    // are about 120 frames, and the first 60 or so pass before the threshold.
    const int during = presses;
    Up();
    Wait(1.0);
    EXPECT_GT(during, 50);  // about one a frame for the second second
    EXPECT_LT(during, 62);
    EXPECT_EQ(pressEnds, 1);
    // The second of waiting after the release gives a delayed click time to show up, so zero means
    // the hold suppressed it.
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonExtensionTest, ResponseOnceFiresOnePressPerHold) {
    ext->responseOnceByPress = true;
    Down();
    Wait(2.0);
    Up();
    // Without the flag, the same two-second hold fires more than 50 presses.
    EXPECT_EQ(presses, 1);
}

TEST_F(ButtonExtensionTest, ClicksWithinTheWindowMakeOneDoubleClickReportedAfterIt) {
    Down(), Up();
    Wait(0.3);
    Down(), Up();
    EXPECT_EQ(doubles, 0);  // not yet: reported when the window from the first click ends
    Wait(0.5);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(clicks, 0);
    Down(), Up();
    // A single click is held back too, since a second one might follow; 0.6 s is enough for the
    // window to close.
    Wait(0.6);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonExtensionTest, ANonInteractableButtonDoesNotAnimateButStillReports) {
    ext->mType = ButtonType::TouchUpSideDownAnimated;
    button->interactable = false;
    Down();
    Wait(0.3);
    EXPECT_FLOAT_EQ(ScaleX(), 1);
    Up();
    Wait(0.6);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonExtensionTest, LeavingDuringALongPressClearsItWithoutEnd) {
    Down();
    Wait(1.2);
    ASSERT_TRUE(ext->isPress);
    // The pointer leaves the button while still down. That alone clears isPress, and the later Up
    // finds no press to end.
    Push(PointerEvent::Type::Move, 270, 100), Frame();
    EXPECT_FALSE(ext->isPress);
    Up();
    EXPECT_EQ(pressEnds, 0);
}

TEST_F(ButtonExtensionTest, GreyHelpersReachEveryActiveImageAndDisableTheButton) {
    eng::GameObject* icon = Element(go, "Icon", {50, 50});
    auto* iconImage = icon->AddComponent<eng::Image>();
    eng::GameObject* hidden = Element(go, "Hidden", {50, 50});
    auto* hiddenImage = hidden->AddComponent<eng::Image>();
    // Hidden before the helper runs, so its image must be passed over.
    hidden->SetActive(false);
    ButtonExtension::GrayButtonAndSubImages(*button);
    EXPECT_FALSE(button->enabled());
    ASSERT_NE(iconImage->material(), nullptr);
    EXPECT_TRUE(iconImage->material()->grey);
    // The button's own image turns grey along with those of its children.
    EXPECT_NE(go->GetComponent<eng::Image>()->material(), nullptr);
    EXPECT_EQ(hiddenImage->material(), nullptr);
    ButtonExtension::ClearButtonGary(*button);
    EXPECT_TRUE(button->enabled());
    EXPECT_EQ(iconImage->material(), nullptr);
}

}  // namespace
