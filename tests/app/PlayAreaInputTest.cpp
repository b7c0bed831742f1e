// Taps and drags on the play area, through the engine's pointer input and the real start
// scene: they drop the current cup and move it sideways.
#include <gtest/gtest.h>

#include "app/PlayAreaInput.h"
#include "data/ConfigManager.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "gameplay/GameplayFixture.h"

namespace {

using namespace QVBaseCore;
using Type = eng::PointerEvent::Type;

struct PlayAreaInputTest : ::testing::Test {
    gptest::FreshSingletons fresh;
    eng::Engine engine;
    eng::Input& input = engine.AddSystem<eng::Input>();
    SceneManager* scene = nullptr;
    CupControl* cups = nullptr;

    PlayAreaInputTest() {
        eng::Resources::SetRoot(BC_SOURCE_ASSETS);
        ConfigManager::Depose();
        engine.AddSystem<eng::PhysicsWorld>();
        engine.SetDrawEnabled(false);
        auto start = eng::Resources::Load<eng::TemplateAsset>("Scenes/Main");
        if (!start || !eng::TemplateLoader::Instantiate(*start)) throw std::runtime_error("scene");
        eng::GameObject::Create("Play")->AddComponent<PlayAreaInput>();
        scene = SceneManager::Instance();
        for (int i = 0; i < 120 && !scene->isLevelReady(); ++i) Frame();
        cups = scene->mCup.Get();
    }
    ~PlayAreaInputTest() override { ConfigManager::Depose(); }

    void Frame() { engine.Frame(1.0 / 60); }
    void Send(Type type, float x) {
        input.Push({type, x, 600});
        Frame();
    }
    float CupX() { return cups->mCurrentCup->transform().position().x; }
};

TEST_F(PlayAreaInputTest, ATapDropsTheCup) {
    ASSERT_TRUE(scene->isLevelReady());
    Send(Type::Down, 270);
    EXPECT_FALSE(scene->isOnDrop);  // a press alone does nothing yet
    Send(Type::Move, 272);          // within the tap's slack
    EXPECT_FALSE(scene->isOnDrop);
    Send(Type::Up, 272);
    EXPECT_TRUE(scene->isOnDrop);
}

TEST_F(PlayAreaInputTest, ADragDropsAndMovesTheCupByItsMovement) {
    ASSERT_TRUE(scene->isLevelReady());
    const float x0 = CupX();
    const float perUnit = LevelManager::Instance()->mMovePercent;
    // Each move takes 0.1 s and a later one starts from where the cup has got to, so the
    // events here come slower than that to add up exactly.
    const auto settle = [&] {
        for (int i = 0; i < 8; ++i) Frame();
    };
    Send(Type::Down, 200);
    Send(Type::Move, 200 + perUnit / 2);  // starts the drag: the drop, and half a unit
    EXPECT_TRUE(scene->isOnDrop);
    settle();
    Send(Type::Move, 200 + perUnit);
    settle();
    Send(Type::Up, 200 + perUnit * 1.5f);  // the end of the drag moves it too
    settle();
    EXPECT_NEAR(CupX(), x0 + 1.5f, 1e-3f);
}

TEST_F(PlayAreaInputTest, TouchesWhileTheCameraMovesDownAreIgnored) {
    ASSERT_TRUE(scene->isLevelReady());
    scene->isOnMoveAnimation = true;
    Send(Type::Down, 270);
    Send(Type::Up, 270);
    EXPECT_FALSE(scene->isOnDrop);
}

}  // namespace
