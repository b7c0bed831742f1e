/*
 * Builds a small scene for each case, a cup with its pour marker and some gates under one view,
 * and compares the cup x that AutoPlayer::AimFor returns with the expected one. The gates are real
 * components with box colliders, so the aim is worked out from their positions, widths and numbers
 * without a frame being run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/AutoPlayer.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/CupShoot.h"
#include "gameplay/StratagemDecrease.h"
#include "gameplay/StratagemMulti.h"

namespace {

using namespace QVBaseCore;

struct GateAt {
    bool takesBalls;
    float x, y, width;
    int number;
};

struct AimCase {
    const char* name;
    std::vector<GateAt> gates;
    // Where the cup should stand, not where the balls fall: the marker ends up 0.8 to its left, so
    // pouring at x -1 needs the cup at -0.2, and pouring at x 1 needs it at 1.8.
    float expectedCupX;
};

class AutoPlayerAimTest : public ::testing::TestWithParam<AimCase> {};

TEST_P(AutoPlayerAimTest, PoursOnTheLargestMultiplierNoTakeAwayGateCovers) {
    eng::Engine engine;
    eng::GameObject* view = eng::GameObject::Create("View");
    eng::GameObject* cupObject = eng::GameObject::Create("Cup", view);
    cupObject->transform().SetLocalPosition({0.5f, 4, 0});
    auto* cup = cupObject->AddComponent<CupShoot>();
    // The pour marker sits 0.8 above the cup: after the quarter turn it is 0.8 to its left.
    eng::GameObject* marker = eng::GameObject::Create("CreatPos", cupObject);
    marker->transform().SetLocalPosition({0, 0.8f, 0});
    cup->mBallCreatPos = eng::Ref<eng::Transform>(&marker->transform());
    for (const GateAt& g : GetParam().gates) {
        eng::GameObject* go = eng::GameObject::Create("Gate", view);
        go->transform().SetLocalPosition({g.x, g.y, 0});
        go->AddComponent<eng::BoxCollider>()->size = {g.width, 0.4f, 0};
        StratagemBase* gate =
            g.takesBalls ? static_cast<StratagemBase*>(go->AddComponent<StratagemDecrease>())
                         : go->AddComponent<StratagemMulti>();
        gate->mDestination = g.number;
    }
    EXPECT_NEAR(AutoPlayer::AimFor(*cup, *view), GetParam().expectedCupX, 1e-5);
}

// In the third case the take-away gate spans x -1.7 to -0.7 at y 2, above the x3 gate at x -1, so
// the aim falls back to the x2 gate at x 1. In the fourth it lies at y -2, below that gate, and
// changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoPlayerAimTest,
    ::testing::Values(
        AimCase{"NoGateKeepsTheCupWhereItIs", {}, 0.5f},
        AimCase{"LargestMultiplierWins", {{false, 1, 0, 1, 2}, {false, -1, 0, 1, 3}}, -0.2f},
        AimCase{"ATakeAwayGateAboveRulesItOut",
                {{false, 1, 0, 1, 2}, {false, -1, 0, 1, 3}, {true, -1.2f, 2, 1, 5}},
                1.8f},
        AimCase{"ATakeAwayGateBelowDoesNot",
                {{false, 1, 0, 1, 2}, {false, -1, 0, 1, 3}, {true, -1, -2, 1, 5}},
                -0.2f},
        AimCase{"OnATieTheHigherGateWins", {{false, 1, -1, 1, 2}, {false, -1, 1, 1, 2}}, -0.2f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
