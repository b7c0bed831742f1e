// What the engine takes from the identity the program hands it: the data folder's name, the
// variable that points at the assets, and the default size of windows, surfaces and cameras.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "fixtures/TestSupport.h"

namespace {

// Swaps the process-wide application identity for a made-up one and checks that other parts of the
// engine pick it up. The constructor keeps the identity it found and the destructor puts it back,
// so tests that run later in the same process don't see this one. Each test then asks a different
// reader of the identity: the data path, the asset root, or the renderer and camera defaults.
class AppIdentityTest : public ::testing::Test {
  protected:
    AppIdentityTest() : saved_(eng::Application::identity()) {
        eng::AppIdentity id;
        id.name = "Identity Test";
        id.folder = "identity-test";
        id.assetsVariable = "IDENTITY_TEST_ASSETS";
        // Width and height differ on purpose of the checks below: a default that mixed the two up
        // would show as 200 by 300.
        id.width = 300;
        id.height = 200;
        eng::Application::SetIdentity(id);
    }
    ~AppIdentityTest() override {
        eng::Application::SetIdentity(saved_);
        eng::Application::SetDataPath("");
        eng::Resources::SetRoot("");
        ::unsetenv("IDENTITY_TEST_ASSETS");
        ::unsetenv("XDG_DATA_HOME");
    }
    bctest::TempDir tmp;

  private:
    eng::AppIdentity saved_;
};

TEST_F(AppIdentityTest, DataFolderIsNamedAfterTheIdentity) {
    ::setenv("XDG_DATA_HOME", tmp.path().c_str(), 1);
    eng::Application::SetDataPath("");
    EXPECT_EQ(eng::Application::persistentDataPath(), tmp / "identity-test");
    // The test never makes this folder itself, so the calls above must have created it, not just
    // worked out its name.
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "identity-test"));
}

TEST_F(AppIdentityTest, AssetsVariableChoosesTheAssetsFolder) {
    ::setenv("IDENTITY_TEST_ASSETS", tmp.path().c_str(), 1);
    eng::Resources::SetRoot("");
    EXPECT_EQ(eng::Resources::Root(), tmp.path());
    // Without it, the program's own folder decides (the build tree's "assets" here).
    ::unsetenv("IDENTITY_TEST_ASSETS");
    eng::Resources::SetRoot("");
    EXPECT_NE(eng::Resources::Root(), tmp.path());
}

TEST_F(AppIdentityTest, DefaultSizesAreTheIdentitys) {
    auto offscreen = eng::Renderer::CreateOffscreen();
    ASSERT_NE(offscreen, nullptr);
    EXPECT_EQ(offscreen->outputSize().width, 300);
    EXPECT_EQ(offscreen->outputSize().height, 200);
    const auto window = eng::Renderer::WindowOptions::FromIdentity();
    EXPECT_EQ(window.title, "Identity Test");
    EXPECT_EQ(window.width, 300);
    EXPECT_EQ(window.height, 200);
    eng::Engine engine;
    // No size is given to the camera, so the 300 by 200 expected below can only come from a
    // default.
    auto* camera = eng::GameObject::Create("camera")->AddComponent<eng::Camera>();
    EXPECT_EQ(camera->pixelWidth(), 300);
    EXPECT_EQ(camera->pixelHeight(), 200);
}

}  // namespace
