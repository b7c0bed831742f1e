/*
 * Plays tweens on one object by stepping an engine frame by frame and reading its transform at
 * known moments. Each test starts a tween, runs one frame that uses up none of its time, then lets
 * time pass through Seconds, so the expected values are plain fractions of the duration. Linear
 * easing keeps those fractions exact where a midpoint is read.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Tweens.h"
#include "engine/tween/TweenManager.h"

namespace {

using eng::Engine;
using eng::GameObject;

constexpr double kFrame = 1.0 / 60;

struct TweenTest : ::testing::Test {
    Engine engine;
    GameObject* go = GameObject::Create("t");
    void Seconds(double s) {
        // Adding 0.5 rounds to the nearest frame instead of truncating: 0.25 s gives 15.5, cut to
        // 15 frames.
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine.Frame(kFrame);
    }
    float X() const { return go->transform().position().x; }
};

TEST_F(TweenTest, ReachesTheEndOnTimeAndCallsCompleteOnce) {
    int completes = 0;
    eng::Tweens::MoveX(go->transform(), 3, 0.5f)->SetEase(eng::Ease::Linear).OnComplete([&] {
        ++completes;
    });
    engine.Frame(kFrame);  // the frame it was made in does not count
    Seconds(0.25);
    EXPECT_NEAR(X(), 1.5f, 1e-4);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(X(), 3);
    EXPECT_EQ(completes, 1);
    Seconds(0.5);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, YoyoLoopsGoBackAndForthForEver) {
    eng::Tweens::MoveX(go->transform(), 1, 1.0f)
        ->SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Yoyo);
    engine.Frame(kFrame);
    Seconds(1);
    EXPECT_NEAR(X(), 1, 1e-4);
    Seconds(1);
    EXPECT_NEAR(X(), 0, 1e-4);
    Seconds(0.5);
    // 2.5 s in, the third pass is half way up again.
    EXPECT_NEAR(X(), 0.5, 1e-4);
}

TEST_F(TweenTest, DelayPauseKillAndRealTime) {
    auto t = eng::Tweens::MoveX(go->transform(), 1, 1.0f);
    t->SetEase(eng::Ease::Linear).SetDelay(0.5f);
    engine.Frame(kFrame);
    Seconds(0.5);
    EXPECT_NEAR(X(), 0, 1e-4);
    Seconds(0.5);
    EXPECT_NEAR(X(), 0.5, 1e-4);
    t->Pause();
    Seconds(0.5);
    EXPECT_NEAR(X(), 0.5, 1e-4);
    t->Kill();
    Seconds(1);
    EXPECT_NEAR(X(), 0.5, 1e-4);

    // With time stopped, the tween given SetUpdate(true) still advances and the other stays put.
    engine.time().timeScale = 0;
    auto frozen = eng::Tweens::LocalMoveY(go->transform(), 1, 0.5f);
    auto real = eng::Tweens::Scale(go->transform(), 2, 0.5f);
    real->SetUpdate(true);
    engine.Frame(kFrame);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(go->transform().localPosition().y, 0);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 2);
}

TEST_F(TweenTest, RotationTakesTheShortestWay) {
    go->transform().SetLocalEulerAngles({0, 0, 350});
    eng::Tweens::LocalRotate(go->transform(), {0, 0, 10}, 0.2f)->SetEase(eng::Ease::Linear);
    engine.Frame(kFrame);
    Seconds(0.1);
    // Half way along the 20 degree arc from 350 through 360; the long way round would read 180.
    EXPECT_NEAR(go->transform().localEulerAngles().z, 360, 1e-3);
}

TEST_F(TweenTest, ATweenOfADestroyedObjectStopsWithoutCallbacks) {
    bool completed = false;
    eng::Tweens::MoveX(go->transform(), 1, 0.2f)->OnComplete([&] { completed = true; });
    engine.Frame(kFrame);
    GameObject::Destroy(go);
    Seconds(0.5);
    EXPECT_FALSE(completed);
    // Once its object is gone the tween leaves the manager too.
    EXPECT_EQ(engine.tweens().Count(), 0u);
}

}  // namespace
