#pragma once

// The real start scene, headless, the way the program builds it: input, the UI event
// system, physics, offscreen drawing, the game's components, the desktop keys. Tests drive it
// with pointer events and keys and look at the screens.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/AutoPlayer.h"
#include "app/GameComponents.h"
#include "app/KeyBindings.h"
#include "core/EventManager.h"
#include "data/ConfigManager.h"
#include "data/UserInfoManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "fixtures/TestSupport.h"
#include "gameplay/SceneManager.h"
#include "ui/UIManager.h"

namespace sctest {

using namespace QVBaseCore;

constexpr double kFrame = 1.0 / 60;

struct StartSceneFixture : ::testing::Test {
    bctest::TempDir data;
    std::unique_ptr<eng::Engine> engine;
    eng::Input* input = nullptr;

    StartSceneFixture() {
        static const bool registered = [] {
            eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
            RegisterGameComponents(eng::ComponentRegistry::Global());
            return true;
        }();
        (void)registered;
        eng::Resources::SetRoot(BC_SOURCE_ASSETS);
        Start();
    }
    ~StartSceneFixture() override { Stop(); }

    // A fresh run of the game on the same data directory (what a player's next start is).
    void Start() {
        eng::Application::SetDataPath(data.path());
        EventManager::Depose();
        UserInfoManager::Depose();
        ConfigManager::Depose();
        engine = std::make_unique<eng::Engine>();
        engine->random().Seed(7);
        input = &engine->AddSystem<eng::Input>();
        engine->AddSystem<eng::EventSystem>(*input);
        engine->AddSystem<eng::PhysicsWorld>();
        engine->AddSystem<eng::AudioSystem>(eng::AudioSystem::OpenDevice(true));
        engine->AddSystem<eng::RenderSystem>(eng::Renderer::CreateOffscreen(540, 960));
        engine->SetDrawEnabled(false);
        auto scene = eng::Resources::Load<eng::TemplateAsset>("Scenes/Main");
        ASSERT_TRUE(scene && eng::TemplateLoader::Instantiate(*scene));
        eng::GameObject* runner = eng::GameObject::Create("Run");
        runner->DontDestroyOnLoad();
        runner->AddComponent<KeyBindings>();
    }
    void Stop() {
        if (!engine) return;
        engine->SetApplicationFocus(false);
        engine.reset();
        EventManager::Depose();
        UserInfoManager::Depose();
        ConfigManager::Depose();
    }

    void Frames(int n) {
        for (; n > 0; --n) engine->Frame(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Runs frames until `done` holds; false when `maxSeconds` of real time pass first.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
        const double until = engine->time().realTime + maxSeconds;
        while (!done()) {
            if (engine->time().realTime >= until) return false;
            engine->Frame(kFrame);
        }
        return true;
    }

    template <class Screen>
    Screen* OpenScreen(UIType type) {
        UIManager* ui = UIManager::Instance();
        UICache* record = ui ? ui->GetUI(type) : nullptr;
        return record && record->isActive ? dynamic_cast<Screen*>(record->UI()) : nullptr;
    }
    bool IsOpen(UIType type) { return UIManager::Instance()->IsOpen(type); }

    // The level is placed and the camera has settled: the player can play.
    bool LevelReady() {
        SceneManager* scene = SceneManager::Instance();
        return scene && scene->isLevelReady() && !scene->isOnMoveAnimation && !scene->isOnDrop;
    }
    bool WaitForLevel() {
        return RunUntil([&] { return LevelReady(); }, 10);
    }

    // A press and release at `at` (input pixels), then a frame for the event system.
    void Tap(eng::Vec3 at) {
        input->Push({eng::PointerEvent::Type::Down, at.x, at.y});
        input->Push({eng::PointerEvent::Type::Up, at.x, at.y});
        Frames(1);
    }
    void TapPlayArea() { Tap(AutoPlayer::kPlayAreaPoint); }
    // Taps a button where it is on screen, once it can be pressed (its screen at rest).
    void Press(eng::Button* button) {
        ASSERT_TRUE(button);
        eng::Vec3 at;
        ASSERT_TRUE(RunUntil([&] { return AutoPlayer::ButtonPoint(*button, at); }, 3))
            << button->gameObject()->name() << " can't be pressed";
        Tap(at);
    }
    void Key(const std::string& name) {
        input->PushKey(name);
        Frames(2);  // the key, then the pointer events it may push
    }
};

}  // namespace sctest
