// What a player sees of the main, failure and settings screens, drawn offscreen. The frames
// are saved as PNG (to $BC_SCREENSHOTS when set, for looking at them) and checked for what
// must be there: the counters and buttons drawn, a modal panel lit over a dimmed field.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/FailureUI.h"
#include "screens/MainUI.h"
#include "screens/SettingUI.h"
#include "screens/StartSceneFixture.h"

namespace sctest {
namespace {

struct ScreenShotTest : StartSceneFixture {
    eng::RenderSystem& render() { return *engine->GetSystem<eng::RenderSystem>(); }
    // Draws the current frame and saves it under `name`.
    void Shoot(const std::string& name) {
        render().Draw();
        const char* dir = std::getenv("BC_SCREENSHOTS");
        render().Screenshot((dir ? std::string(dir) : data.path()) + "/" + name + ".png");
    }
    int Brightness(eng::Vec3 screen) {
        const eng::Color32 c =
            render().renderer()->ReadPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
        return c.r + c.g + c.b;
    }
    // The screen position (input pixels, the offscreen frame's own) of a UI element's centre.
    static eng::Vec3 At(eng::Component* c, float across = 0.5f) {
        auto* rect = c->gameObject()->GetComponent<eng::RectTransform>();
        auto* root = eng::Canvas::Find(c->gameObject())->rootCanvas();
        const eng::UIRect r = rect->rect();
        const eng::Vec3 local{r.x + r.width * across, r.y + r.height / 2};
        return eng::EventSystem::CanvasToScreen(rect->LocalToAncestor(local, root->gameObject()));
    }
    // The median brightness of nine points across a labelled button's middle: its label and
    // the label's outline cover some of them, its face most (a dimmed label can be brighter
    // than a lit face, so the brightest point would not tell).
    int MedianAcross(eng::Component* c) {
        std::vector<int> seen;
        for (int i = 1; i <= 9; ++i) seen.push_back(Brightness(At(c, i / 10.0f)));
        std::nth_element(seen.begin(), seen.begin() + 4, seen.end());
        return seen[4];
    }
};

TEST_F(ScreenShotTest, MainScreenThenTheModalScreensOverADimmedField) {
    ASSERT_TRUE(WaitForLevel());
    auto* main = OpenScreen<MainUI>(UIType::MainUI);
    Shoot("main");
    // The settings button is drawn where it is hit; the counter text is over the shooting cup.
    EXPECT_GT(Brightness(At(main->mSettingButton.Get())), 250);
    EXPECT_FALSE(main->mShootBallLastCountText->text.empty());
    const eng::Vec3 corner{20, 900, 0};
    const int open = Brightness(corner);

    UIManager::Instance()->ShowUI(UIType::FailureUI);
    FailureUI* failure = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] { return (failure = OpenScreen<FailureUI>(UIType::FailureUI)) != nullptr; }, 2));
    Seconds(0.3);  // slid in
    Shoot("failure");
    EXPECT_LT(Brightness(corner), open);                  // dimmed behind
    EXPECT_GT(MedianAcross(failure->mAgain.Get()), 300);  // the green button, lit
    UIManager::Instance()->CloseUI(UIType::FailureUI);

    UIManager::Instance()->ShowUI(UIType::SettingUI);
    SettingUI* settings = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] { return (settings = OpenScreen<SettingUI>(UIType::SettingUI)) != nullptr; }, 2));
    Seconds(0.3);
    Shoot("settings");
    EXPECT_LT(Brightness(corner), open);
    EXPECT_GT(Brightness(At(settings->mSound.Get())), 250);
}

}  // namespace
}  // namespace sctest
