/*
 * Checks the labels that float over gates in the running start scene: one per gate, placed on the
 * canvas from the gate's world position, hidden and kept for reuse when released. The fixture
 * waits for the label screen and empties its in-use and free collections, so each test can count
 * from zero. Tests then create bare gates, give them text and step frames before reading
 * positions, since labels are moved while frames run.
 */
#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Tweens.h"
#include "engine/ui/Text.h"
#include "gameplay/StratagemMulti.h"
#include "screens/Hud3DTextUI.h"
#include "screens/StartSceneFixture.h"
#include "ui/Vector3Ext.h"

namespace sctest {
namespace {

struct Hud3DTextUITest : StartSceneFixture {
    Hud3DTextUI* labels = nullptr;
    UIManager& ui() { return *UIManager::Instance(); }
    Hud3DTextUITest() {
        // The condition also stores the pointer. On a timeout it stays null, which is why every
        // test asserts it first.
        RunUntil([&] { return (labels = UIManager::Instance()->TextUI<Hud3DTextUI>()) != nullptr; },
                 2);
        Frames(1);
        // No level view in the way: its gates' labels are put aside.
        if (labels) {
            // The order matters: ClearAll moves labels in use to the free list, and only then does
            // emptying that list drop them too. The exact counts and the reuse check below rely on
            // this.
            labels->ClearAll();
            labels->_OnFressItems.clear();
        }
    }
    StratagemMulti* Gate(eng::Vec3 at) {
        eng::GameObject* go = eng::GameObject::Create("Gate");
        go->transform().SetPosition(at);
        return go->AddComponent<StratagemMulti>();
    }
    // Active labels under the screen.
    int ShownLabels() const {
        // Each child adds 0 or 1, so hidden labels waiting for reuse don't count.
        int n = 0;
        eng::GameObject* root = labels->gameObject();
        for (size_t i = 0; i < root->childCount(); ++i)
            n += root->child(i)->activeSelf() && root->child(i)->GetComponent<eng::Text>();
        return n;
    }
};

TEST_F(Hud3DTextUITest, OneLabelPerGateFollowsItAndIsReused) {
    ASSERT_TRUE(labels);
    StratagemMulti* a = Gate({0, 0, 0});
    StratagemMulti* b = Gate({1, 2, 0});
    labels->AddText(*a, "x2");
    labels->AddText(*a, "x3");
    ASSERT_EQ(labels->_OnUseItems.size(), 1u);
    eng::Text* label = labels->_OnUseItems.at(a).text.Get();
    EXPECT_EQ(label->text, "x3");
    EXPECT_EQ(ShownLabels(), 1);
    // The label sits over the gate and follows it.
    const eng::Vec3 before = label->transform().localPosition();
    a->transform().SetPosition({1, 0, 0});
    Frames(3);
    EXPECT_GT(label->transform().localPosition().x, before.x + 10);

    // Recycling hides the label but keeps the object, so the raw pointer stays good for the checks
    // below.
    labels->RecircleText(*a);
    EXPECT_FALSE(label->gameObject()->activeSelf());
    labels->AddText(*b, "-4");
    EXPECT_EQ(labels->_OnUseItems.at(b).text.Get(), label);  // the same object, reused
    EXPECT_EQ(label->text, "-4");
    EXPECT_TRUE(label->gameObject()->activeSelf());
}

TEST_F(Hud3DTextUITest, ALabelStaysOnItsGateEveryFrameOfACameraSlide) {
    // Placed before the camera moved in a frame, labels trailed their gates by 30-65 px.
    ASSERT_TRUE(labels);
    SceneManager* scene = SceneManager::Instance();
    ASSERT_TRUE(scene && scene->mMainCamera);
    StratagemMulti* gate = Gate({0.5f, 0, 0});
    labels->AddText(*gate, "x2");
    eng::Text* label = labels->_OnUseItems.at(gate).text.Get();
    eng::Transform& camera = scene->mMainCamera->transform();
    eng::Tweens::LocalMoveY(camera, camera.localPosition().y - 6, 0.5f);
    double worst = 0;
    for (int f = 0; f < 30; ++f) {
        Frames(1);
        // The expected place is worked out after the frame, with the camera where that frame left
        // it. A label placed from an earlier camera position would be off in y.
        const eng::Vec3 at = Vector3Ext::ToCanvasPos(gate->transform().position(),
                                                     *scene->mMainCamera, *ui().mCanvas);
        const eng::Vec3 placed = label->transform().localPosition();
        worst = std::max<double>(worst, std::abs(placed.y - at.y));
        EXPECT_NEAR(placed.x, at.x, 0.5f);
    }
    EXPECT_LT(worst, 0.5) << "canvas units off the gate at worst";
}

TEST_F(Hud3DTextUITest, ClearAllHidesEveryLabelAndARemovedGateTakesItsLabelAway) {
    ASSERT_TRUE(labels);
    labels->ClearAll();  // nothing in use: nothing happens
    EXPECT_EQ(ShownLabels(), 0);
    StratagemMulti* a = Gate({0, 0, 0});
    StratagemMulti* b = Gate({0, 1, 0});
    labels->AddText(*a, "x2");
    labels->AddText(*b, "x5");
    eng::GameObject::Destroy(a->gameObject());  // a gate recycles its label when it goes
    Frames(2);
    EXPECT_EQ(ShownLabels(), 1);
    labels->ClearAll();
    EXPECT_EQ(ShownLabels(), 0);
    EXPECT_TRUE(labels->_OnUseItems.empty());
    // One label freed by the destroyed gate plus one by ClearAll makes 2.
    EXPECT_EQ(labels->_OnFressItems.size(), 2u);
}

}  // namespace
}  // namespace sctest
