// A run that asks for a window where none can open: it becomes the self-playing demo before
// anything starts, so the ad SDK runs on the virtual clock in step (it once stood on the wall
// clock and froze the game at its first advertisement) and the player's own save is left
// alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "app/GameApp.h"
#include "app/host/GameHost.h"
#include "app/report/RunReport.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "fixtures/TestSupport.h"
#include "services/ServiceConfig.h"

namespace {

namespace fs = std::filesystem;
using namespace QVBaseCore;

struct FallbackRunTest : ::testing::Test {
    bctest::TempDir home;
    const std::string xdg = home / "xdg";
    FallbackRunTest() { setenv("XDG_DATA_HOME", xdg.c_str(), 1); }
    ~FallbackRunTest() override { unsetenv("XDG_DATA_HOME"); }
    static std::unique_ptr<eng::Renderer> NoWindow(const AppOptions&) { return nullptr; }
};

TEST_F(FallbackRunTest, WithoutADisplayTheDemoPlaysInStepInAFreshDataDirectory) {
    AppOptions asked;
    asked.seed = 7;
    asked.seconds = 3000;  // the freeze came at 906-1236 s of game time
    auto app = GameApp::Prepare(asked, NoWindow);
    ASSERT_TRUE(app);
    const AppOptions& o = app->config().options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.seconds, 3000);
    ASSERT_FALSE(o.dataDir.empty());
    EXPECT_NE(o.dataDir.rfind(fs::temp_directory_path().string(), 0), std::string::npos)
        << o.dataDir;

    const std::unique_ptr<GameHost> made = app->MakeHost();
    GameHost& host = *made;
    EXPECT_TRUE(ServiceConfig::Of(host.engine()).adBehaviour.testMode);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(app->Run(host), 0);
    const std::string report = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(report.find("a fresh temporary one"), std::string::npos) << report;
    // The game clock stops only while an advertisement shows (5 s each, about a fifth of the
    // run): none stood for good, and the levels kept coming.
    EXPECT_GT(host.engine().time().time, 2000) << report;
    EXPECT_GT(host.report()->EndedLevels(), 60) << report;
    EXPECT_FALSE(fs::exists(xdg)) << "the player's own data directory was used";
    // Made for this run alone, the folder goes with it.
    const std::string demoDir = o.dataDir;
    EXPECT_TRUE(fs::is_directory(demoDir));
    app.reset();
    EXPECT_FALSE(fs::exists(demoDir)) << demoDir;
}

// The host opens no window of its own: it draws into the one the program opened, or offscreen
// when headless, and refuses a config that says otherwise rather than drawing nowhere.
TEST_F(FallbackRunTest, AHostDrawsWhereTheRunsModeSays) {
    HostConfig headless = HostConfig::Headless(1);
    EXPECT_THROW(GameHost(headless, eng::Renderer::CreateOffscreen()), std::invalid_argument);
    HostConfig windowed = headless;
    windowed.options.headless = false;
    EXPECT_THROW(GameHost{windowed}, std::invalid_argument);
    GameHost host(headless);
    EXPECT_TRUE(host.render().renderer()->offscreen());
}

TEST_F(FallbackRunTest, AskedToPlayByItselfOrGivenADirectoryItKeepsThatOne) {
    AppOptions autoplay;
    autoplay.autoplay = true;
    auto app = GameApp::Prepare(autoplay, NoWindow);
    ASSERT_TRUE(app);
    EXPECT_TRUE(app->config().options.headless);
    EXPECT_EQ(app->config().options.dataDir, "");

    AppOptions given;
    given.dataDir = home / "mine";
    app = GameApp::Prepare(given, NoWindow);
    ASSERT_TRUE(app);
    EXPECT_EQ(app->config().options.dataDir, home / "mine");
}

}  // namespace
