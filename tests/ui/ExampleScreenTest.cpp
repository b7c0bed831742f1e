/*
 * Loads the example screen template from the assets, draws it and checks one panel pixel and one
 * button click, so a broken template fails here.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFixture.h"
#include "ui/ScreenFramework.h"

namespace {

// The example screen template in the game's assets, the way screen authors copy it.
class ExampleScreenTest : public UIFixture {};

TEST_F(ExampleScreenTest, LoadsDrawsItsPanelAndItsButtonClicks) {
    // Comes before Instantiate, so the framework's components are registered when the template is
    // built.
    QVBaseCore::RegisterScreenFramework(eng::ComponentRegistry::Global());
    auto asset = eng::Resources::Load<eng::TemplateAsset>("Prefabs/UI/ExampleScreen");
    ASSERT_NE(asset, nullptr);
    eng::GameObject* screen = eng::TemplateLoader::Instantiate(*asset, root);
    ASSERT_NE(screen, nullptr);
    screen->GetComponent<eng::RectTransform>()->Stretch();
    Draw();
    // A screenshot is written only when BC_UI_SHOTS names a directory.
    if (const char* dir = std::getenv("BC_UI_SHOTS"))
        render->renderer()->SavePNG(std::string(dir) + "/example-screen.png");
    const eng::Vec3 panel = Screen(-300, 300);
    EXPECT_TRUE(
        Near(Pixel(static_cast<int>(panel.x), static_cast<int>(panel.y)), {0xff, 0xf6, 0xe8, 255}));

    auto* next = screen->Find("content/Panel/NextButton")->GetComponent<eng::Button>();
    int clicks = 0;
    next->onClick.AddListener([&] { ++clicks; });
    // The button is tapped at canvas height -450 + 170 = -280, turned into screen coordinates.
    const eng::Vec3 at = Screen(0, -450 + 170);
    Tap(at.x, at.y);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
