// Loads every shipped level view and checks that it carries what the game flow, the cups and
// the count line rely on, so a broken template fails the build rather than a level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/host/GameComponents.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "fixtures/TestSupport.h"
#include "gameplay/CupBottom.h"
#include "gameplay/CupShoot.h"
#include "gameplay/CupTop.h"
#include "gameplay/LevelBottomBase.h"
#include "gameplay/LevelBottomCheck.h"
#include "gameplay/LevelTopBase.h"
#include "gameplay/StratagemBase.h"
#include "gameplay/StratagemDecrease.h"
#include "gameplay/StratagemMove.h"
#include "gameplay/StratagemMulti.h"

namespace {

using namespace QVBaseCore;

// The world the views share (see tools/make_levels.py): the camera frames 3.2 units either
// side and 5.7 above and below a view's origin.
constexpr float kHalfWidth = 3.3f, kHalfHeight = 5.9f;
constexpr float kCountLineLocal = -3.3f;

void ForEach(eng::GameObject& go, const std::function<void(eng::GameObject&)>& visit) {
    visit(go);
    for (size_t i = 0; i < go.childCount(); ++i) ForEach(*go.child(i), visit);
}

bool IsInside(const eng::GameObject& inner, const eng::GameObject& outer) {
    for (const eng::Transform* t = &inner.transform(); t; t = t->parent())
        if (t == &outer.transform()) return true;
    return false;
}

eng::Collider* TriggerOn(const eng::GameObject& go) {
    for (auto& c : go.components())
        if (auto* col = dynamic_cast<eng::Collider*>(c.get()); col && col->isTrigger) return col;
    return nullptr;
}

struct LevelViewsTest : ::testing::TestWithParam<std::string> {
    eng::Engine engine;
    bctest::LogCapture log;
    eng::GameObject* view = nullptr;

    LevelViewsTest() {
        engine.SetDrawEnabled(false);
        engine.AddSystem<eng::PhysicsWorld>();
        eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
        RegisterGameComponents(eng::ComponentRegistry::Global());
    }

    // Loads the view, lets its components start, and fails on any logged problem.
    eng::GameObject& Load() {
        auto asset = eng::Resources::Load<eng::TemplateAsset>("Prefabs/Level/" + GetParam());
        EXPECT_NE(asset, nullptr) << GetParam();
        if (!asset) throw std::runtime_error("missing view");
        view = eng::TemplateLoader::Instantiate(*asset);
        engine.Frame(1.0 / 60);
        for (const std::string& line : log.Lines())
            if (line.rfind("[error]", 0) == 0 || line.rfind("[warning]", 0) == 0)
                ADD_FAILURE() << GetParam() << ": " << line;
        return *view;
    }

    // Everything in the view stays inside the frame the camera shows.
    void ExpectFramed() {
        ForEach(*view, [&](eng::GameObject& go) {
            const eng::Vec3 p = go.transform().position();
            EXPECT_LE(std::abs(p.x), kHalfWidth) << GetParam() << "/" << go.name();
            EXPECT_LE(std::abs(p.y), kHalfHeight) << GetParam() << "/" << go.name();
        });
    }

    // Every gate a ball can enter has a trigger of its own; a sliding gate's ends don't ride
    // with it; a Decrease gate takes at least one ball.
    void ExpectGatesSound() {
        ForEach(*view, [&](eng::GameObject& go) {
            const std::string where = GetParam() + "/" + go.name();
            if (go.tag() == "Multi") {
                EXPECT_NE(TriggerOn(go), nullptr) << where;
            }
            auto* gate = go.GetComponent<StratagemBase>();
            if (!gate) return;
            if (dynamic_cast<StratagemMulti*>(gate) || dynamic_cast<StratagemMove*>(gate) ||
                dynamic_cast<StratagemDecrease*>(gate)) {
                EXPECT_NE(TriggerOn(go), nullptr) << where;
                EXPECT_GT(gate->mDestination, 0) << where;
                EXPECT_FALSE(gate->LabelText().empty()) << where;
            }
            if (auto* move = dynamic_cast<StratagemMove*>(gate)) {
                ASSERT_TRUE(move->mLeftMaxPos && move->mRightMaxPos) << where;
                EXPECT_FALSE(IsInside(move->mLeftMaxPos->gameObject(), go)) << where;
                EXPECT_FALSE(IsInside(move->mRightMaxPos->gameObject(), go)) << where;
                EXPECT_GT(move->mMoveTime, 0) << where;
            }
        });
    }

    void ExpectCupMarkers(const CupBase& cup) {
        const std::string where = GetParam() + "/" + cup.gameObject()->name();
        EXPECT_TRUE(cup.mBallCreatPos) << where;
        EXPECT_TRUE(cup.mBallCountPos) << where;
        EXPECT_TRUE(cup.mGuidePos) << where;
    }
};

std::vector<std::string> Views(const char* prefix, int count) {
    std::vector<std::string> names;
    for (int n = 1; n <= count; ++n) names.push_back(prefix + std::to_string(n));
    return names;
}

struct TopViewTest : LevelViewsTest {};
struct BottomViewTest : LevelViewsTest {};

TEST_P(TopViewTest, HasBothCupsTheirMarkersAndSoundGates) {
    eng::GameObject& root = Load();
    auto* top = root.GetComponent<LevelTopBase>();
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(top->mShootCup && top->mTopCup);
    CupShoot& shoot = *top->mShootCup;
    CupTop& cup = *top->mTopCup;
    ExpectCupMarkers(shoot);
    ExpectCupMarkers(cup);
    EXPECT_GT(shoot.ShootCount, 0);
    EXPECT_GT(shoot.transform().position().y, cup.transform().position().y);

    // The cup catches with a trigger of its own object and is carried with a solid shape.
    ASSERT_TRUE(cup.mCollectedCollider && cup.mShootCollider);
    EXPECT_EQ(cup.mCollectedCollider->gameObject(), cup.gameObject());
    EXPECT_TRUE(cup.mCollectedCollider->isTrigger);
    EXPECT_FALSE(cup.mShootCollider->isTrigger);
    EXPECT_TRUE(IsInside(*cup.mShootCollider->gameObject(), *cup.gameObject()));
    cup.SetColletced(true);
    EXPECT_EQ(cup.gameObject()->tag(), "Untagged");
    cup.SetColletced(false);
    EXPECT_EQ(cup.gameObject()->tag(), "Cup");

    ExpectFramed();
    ExpectGatesSound();
}

TEST_P(BottomViewTest, HasTheCupMarkerTheCountLineAndTheBottomCup) {
    eng::GameObject& root = Load();
    auto* bottom = root.GetComponent<LevelBottomBase>();
    ASSERT_NE(bottom, nullptr);
    ASSERT_TRUE(bottom->mCupPos && bottom->mBottomCup && bottom->mCheck);
    LevelBottomCheck& check = *bottom->mCheck;
    CupBottom& jar = *bottom->mBottomCup;
    ExpectCupMarkers(jar);
    EXPECT_TRUE(jar.mStarPos);
    EXPECT_NE(TriggerOn(*jar.gameObject()), nullptr);
    ASSERT_TRUE(check.mCanHiddenView);

    // Carried cup above the count line, the line above the jar's floor, the line across the
    // whole width (no ball reaches the jar uncounted).
    const float line = check.transform().position().y;
    EXPECT_FLOAT_EQ(line, kCountLineLocal);
    EXPECT_GT(bottom->mCupPos->position().y, line + 5);
    EXPECT_LT(jar.transform().position().y, line);

    ExpectFramed();
    ExpectGatesSound();
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Shipped, TopViewTest, ::testing::ValuesIn(Views("Level-U", 15)), TestName);
INSTANTIATE_TEST_SUITE_P(Shipped, BottomViewTest, ::testing::ValuesIn(Views("Level-L", 11)),
                         TestName);

}  // namespace
