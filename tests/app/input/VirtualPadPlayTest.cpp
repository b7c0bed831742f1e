// Five levels played in a window with nothing but a pad: SDL's virtual joystick under the
// dummy video driver, its buttons and stick set as a hand would, read by the window's own
// event pump. A drops, pours, goes on from the rank screen (and retries a lost level); the
// stick steers; advertisements are closed with A once their close mark shows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "app/host/GameHost.h"
#include "app/host/RunState.h"
#include "app/input/WindowInput.h"
#include "app/report/RunReport.h"
#include "core/EventManager.h"
#include "data/ConfigManager.h"
#include "data/UserInfoManager.h"
#include "engine/assets/Resources.h"
#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "fixtures/TestSupport.h"

namespace {

using namespace QVBaseCore;

TEST(VirtualPadPlayTest, FiveLevelsInAWindowWithAPadAlone) {
    bctest::TempDir data;
    eng::Resources::SetRoot(BC_SOURCE_ASSETS);
    eng::Application::SetDataPath(data.path());
    EventManager::Depose();
    UserInfoManager::Depose();
    ConfigManager::Depose();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    HostConfig config = HostConfig::Headless(5);
    config.options.headless = false;
    auto window = eng::Renderer::CreateWindowed(eng::Renderer::WindowOptions::FromIdentity());
    if (!window) GTEST_SKIP() << "SDL has no dummy video driver here";
    {
        GameHost host(std::move(config), std::move(window));
        ASSERT_TRUE(host.LoadStartScene());
        host.AddInput(std::make_unique<WindowInput>(nullptr));

        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "virtual pad";
        // SDL passes a pad's events only to a window with the keyboard's focus, and the dummy
        // driver's window never gets it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_TRUE(eng::Gamepads::Start());
        const int device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        SDL_Joystick* pad = SDL_JoystickOpen(device);
        ASSERT_TRUE(pad);

        RunState run;
        const RunReport& report = *host.report();
        // A press of A every 1.5 s, held 5 frames; between presses the stick leans one way
        // and back, a little further each time.
        for (int frame = 0; report.EndedLevels() < 5 && frame < 60 * 600; ++frame) {
            const int beat = frame % 90;
            SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, beat < 5);
            const int lean = (frame / 90) % 2 ? -20000 : 20000;
            SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX,
                                       beat >= 20 && beat < 45 ? lean : 0);
            host.Step(1.0 / 60, run);
        }
        EXPECT_EQ(eng::Gamepads::Connected(), 1);
        ASSERT_GE(report.EndedLevels(), 5) << "five levels played by pad";
        int counted = 0;
        for (const auto& level : report.levels()) {
            std::cout << "level " << level.number << " (U" << level.top << "/L" << level.bottom
                      << "): score " << level.score << (level.won ? ", won" : "")
                      << (level.failed ? ", lost" : "") << '\n';
            counted += level.score;
        }
        EXPECT_GT(counted, 0);
        SDL_JoystickClose(pad);
        eng::Gamepads::CloseAll();
        host.Finish();
    }
    unsetenv("SDL_VIDEODRIVER");
    EventManager::Depose();
    UserInfoManager::Depose();
    ConfigManager::Depose();
    eng::Application::SetDataPath("");
}

}  // namespace
