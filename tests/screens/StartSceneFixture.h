#pragma once

// The real start scene, headless, built by the program's host: its systems in its order, the
// game's components, the run's object with the report and the desktop keys, frames stepped
// as the program steps them. Tests drive it with pointer events and keys and look at the
// screens.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/autoplay/AutoPlayer.h"
#include "app/host/GameHost.h"
#include "app/host/RunState.h"
#include "core/EventManager.h"
#include "data/ConfigManager.h"
#include "data/UserInfoManager.h"
#include "data/UserInfoModel.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "fixtures/TestSupport.h"
#include "gameplay/SceneManager.h"
#include "ui/UIManager.h"

namespace sctest {

using namespace QVBaseCore;

constexpr double kFrame = 1.0 / 60;

// The host's configuration of these tests: headless, the default settings, seed 7.
inline HostConfig StartSceneConfig() {
    return HostConfig::Headless(7);
}

struct StartSceneFixture : ::testing::Test {
    bctest::TempDir data;
    HostConfig config;
    std::unique_ptr<GameHost> host;
    eng::Engine* engine = nullptr;
    eng::Input* input = nullptr;
    RunState run;

    // `config`: what each start is made from (tests change the settings through it).
    explicit StartSceneFixture(HostConfig hostConfig = StartSceneConfig())
        : config(std::move(hostConfig)) {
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
        host = std::make_unique<GameHost>(config);
        engine = &host->engine();
        input = &host->input();
        ASSERT_TRUE(host->LoadStartScene());
    }
    void Stop() {
        if (!host) return;
        host->Finish();
        host.reset();
        engine = nullptr;
        input = nullptr;
        EventManager::Depose();
        UserInfoManager::Depose();
        ConfigManager::Depose();
    }

    void Frames(int n) {
        for (; n > 0; --n) host->Step(kFrame, run);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Runs frames until `done` holds; false when `maxSeconds` of real time pass first.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
        const double until = engine->time().realTime + maxSeconds;
        while (!done()) {
            if (engine->time().realTime >= until) return false;
            host->Step(kFrame, run);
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
    // A fresh run whose record is at `level`, played up to that level's ready view.
    void StartAtLevel(int level) {
        Stop();
        UserInfoModel record;
        record.currentLevel = level;
        record.currentVersion = eng::Application::version();
        bctest::WriteFile(data / "Userinfo.txt", record.ToJson());
        Start();
        ASSERT_TRUE(WaitForLevel());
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
