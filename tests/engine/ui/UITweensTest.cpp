/*
 * Runs UI tweens frame by frame and checks the values they leave on an element, then checks
 * loading and applying materials. Tweens advance only as the engine runs frames, so Run has to be
 * called between starting them and reading results.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/UIFixture.h"
#include "engine/ui/UITweens.h"
#include "fixtures/TestSupport.h"

namespace {

class UITweensTest : public UIFixture {
  protected:
    // Steps in frames of 1/60 s, so 0.25 s is 15 frames. The small slack stops rounding in the sum
    // from adding one more.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) Frame();
    }
};

TEST_F(UITweensTest, EachTweenReachesItsEndOnTheElement) {
    eng::GameObject* go = Element(root, "Bar", {200, 50}, {0, -100});
    auto* rect = go->GetComponent<eng::RectTransform>();
    auto* image = go->AddComponent<eng::Image>();
    image->fillAmount = 0;
    eng::UITweens::AnchorPosY(*rect, 300, 0.5f);
    eng::UITweens::Size(*rect, {400, 80}, 0.5f);
    eng::UITweens::FillAmount(*image, 0.75f, 0.5f);
    eng::UITweens::Fade(*image, 0.25f, 0.5f);
    Run(0.25);
    EXPECT_GT(rect->anchoredPosition().y, -100);
    EXPECT_LT(rect->anchoredPosition().y, 300);
    // 0.65 s in total, past the 0.5 s that each tween lasts.
    Run(0.4);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 300);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0);
    EXPECT_EQ(rect->size(), eng::Vec3(400, 80));
    EXPECT_FLOAT_EQ(image->fillAmount, 0.75f);
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
    // Fade changes alpha alone.
    EXPECT_FLOAT_EQ(image->color.r, 1);
}

TEST(MaterialTest, GreyMaterialsLoadByPathAndAMissingOneIsLogged) {
    auto grey = eng::Material::Load("Mat/Grey");
    ASSERT_NE(grey, nullptr);
    EXPECT_TRUE(grey->grey);
    const eng::Color c = grey->Apply({1, 0, 0, 0.5f});
    EXPECT_FLOAT_EQ(c.r, c.g);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_NE(eng::Material::Load("Materials/GrayM"), nullptr);
    // Starts after the loads that succeed, so just the missing path is captured.
    bctest::LogCapture logs;
    EXPECT_EQ(eng::Material::Load("Mat/Nothing"), nullptr);
    EXPECT_EQ(logs.Matching("Mat/Nothing").size(), 1u);
}

}  // namespace
