#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/autoplay/AutoPlayer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/CupControl.h"
#include "gameplay/CupShoot.h"
#include "gameplay/LevelManager.h"
#include "gameplay/SceneManager.h"
#include "gameplay/StratagemDecrease.h"
#include "gameplay/StratagemMove.h"
#include "gameplay/StratagemMulti.h"
#include "screens/StartSceneFixture.h"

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

// A person goes for a sliding gate where it sees it; a practised player where the balls
// will meet it on average, the middle of its slide. Every multiplying gate is a choice, no
// take-away gate is.
TEST(AutoPlayerAimsTest, ListsEveryMultiplierAndPlacesASlidingGateAsAsked) {
    eng::Engine engine;
    eng::GameObject* view = eng::GameObject::Create("View");
    eng::GameObject* cupObject = eng::GameObject::Create("Cup", view);
    auto* cup = cupObject->AddComponent<CupShoot>();
    eng::GameObject* marker = eng::GameObject::Create("CreatPos", cupObject);
    marker->transform().SetLocalPosition({0, 0.8f, 0});  // pours 0.8 left of the cup
    cup->mBallCreatPos = eng::Ref<eng::Transform>(&marker->transform());
    auto gate = [&](auto* component, float x, float y, int number) {
        component->gameObject()->transform().SetLocalPosition({x, y, 0});
        component->gameObject()->template AddComponent<eng::BoxCollider>()->size = {1, 0.4f, 0};
        component->mDestination = number;
        return component;
    };
    auto* slider =
        gate(eng::GameObject::Create("Slider", view)->AddComponent<StratagemMove>(), 1.5f, 1, 3);
    for (float x : {-2.f, 0.f}) {
        eng::GameObject* end = eng::GameObject::Create("End", view);
        end->transform().SetLocalPosition({x, 1, 0});
        (x < 0 ? slider->mLeftMaxPos : slider->mRightMaxPos) =
            eng::Ref<eng::Transform>(&end->transform());
    }
    gate(eng::GameObject::Create("Multi", view)->AddComponent<StratagemMulti>(), 2, -1, 2);
    gate(eng::GameObject::Create("TakeAway", view)->AddComponent<StratagemDecrease>(), -2, 0, 9);

    EXPECT_NEAR(AutoPlayer::AimFor(*cup, *view), -0.2f, 1e-5);
    EXPECT_NEAR(AutoPlayer::AimFor(*cup, *view, true), 2.3f, 1e-5);
    const std::vector<float> aims = AutoPlayer::MultiplierAims(*cup, *view, true);
    ASSERT_EQ(aims.size(), 2u);
    EXPECT_NEAR(aims[0], 2.3f, 1e-5);
    EXPECT_NEAR(aims[1], 2.8f, 1e-5);
}

// A sliding gate stops wherever the stream crosses its path: a player who leads it pours at
// the point of the path nearest its middle that keeps the balls it makes clear of a take-away
// gate below, and waits for the gate to come, starting so that it arrives with the first ball.
TEST(AutoPlayerAimsTest, ALeaderPoursOnASlidingGatesPathClearOfATakeAwayGateAndWaitsForIt) {
    eng::Engine engine;
    eng::GameObject* view = eng::GameObject::Create("View");
    eng::GameObject* cupObject = eng::GameObject::Create("Cup", view);
    cupObject->transform().SetLocalPosition({0, 4, 0});
    auto* cup = cupObject->AddComponent<CupShoot>();
    eng::GameObject* marker = eng::GameObject::Create("CreatPos", cupObject);
    marker->transform().SetLocalPosition({0, 0.8f, 0});  // pours 0.8 left of the cup
    cup->mBallCreatPos = eng::Ref<eng::Transform>(&marker->transform());
    eng::GameObject* sliderObject = eng::GameObject::Create("Slider", view);
    sliderObject->transform().SetLocalPosition({0, 2, 0});
    sliderObject->AddComponent<eng::BoxCollider>()->size = {1, 0.4f, 0};
    auto* slider = sliderObject->AddComponent<StratagemMove>();
    slider->mDestination = 3;
    slider->mMoveTime = 1;
    for (float x : {-2.f, 2.f}) {
        eng::GameObject* end = eng::GameObject::Create("End", view);
        end->transform().SetLocalPosition({x, 2, 0});
        (x < 0 ? slider->mLeftMaxPos : slider->mRightMaxPos) =
            eng::Ref<eng::Transform>(&end->transform());
    }
    eng::GameObject* takes = eng::GameObject::Create("TakeAway", view);
    takes->transform().SetLocalPosition({0, 0, 0});
    takes->AddComponent<eng::BoxCollider>()->size = {1, 0.4f, 0};
    takes->AddComponent<StratagemDecrease>()->mDestination = 9;

    // The middle of the path lies over the take-away gate (half width 0.5, kept 0.35 clear).
    const float aim = AutoPlayer::AimFor(*cup, *view);
    EXPECT_NEAR(aim + CupControl::PourOffset(*cup), -0.85f, 0.03f);
    EXPECT_NEAR(AutoPlayer::AimFor(*cup, *view, true), 0.8f, 1e-5) << "where it is, for a person";

    engine.Frame(1.0f / 60);  // the slide starts
    ASSERT_TRUE(slider->IsSliding());
    constexpr float kDrag = 0.4f;
    const float wait = AutoPlayer::LeadWait(*cup, *view, aim, kDrag);
    EXPECT_GE(wait, 0);
    EXPECT_LE(wait, 2 * slider->mMoveTime);
    // The first ball falls the 2 from the pour to the gate after the drag and the tip.
    const float arrives = wait + kDrag + CupControl::kTipSeconds + std::sqrt(2 * 2.0f / 9.81f);
    EXPECT_NEAR(slider->PositionAfter(arrives), aim + CupControl::PourOffset(*cup), 0.25f);

    // Nothing to wait for with a stream beside its path.
    EXPECT_EQ(AutoPlayer::LeadWait(*cup, *view, 4, kDrag), 0) << "beside the path";
}

// An even error never passes its bound; a normal one has its size as the standard deviation
// and now and then misses by more than twice that, as a hand does.
TEST(AutoPlayerMissTest, ErrorsSpreadAsTheStyleSays) {
    struct Case {
        PlayStyle::Spread spread;
        float error, sd, beyondTwice;  // expected standard deviation, share beyond 2 x error
    };
    for (const Case c : {Case{PlayStyle::Spread::Even, 0.25f, 0.25f / std::sqrt(3.f), 0},
                         Case{PlayStyle::Spread::Normal, 0.4f, 0.4f, 0.0455f}}) {
        eng::Random random(11);
        constexpr int kDraws = 20000;
        double sum = 0, squares = 0;
        int beyond = 0;
        float widest = 0;
        for (int i = 0; i < kDraws; ++i) {
            const float m = AutoPlayer::Miss(random, c.spread, c.error);
            sum += m, squares += m * m;
            beyond += std::abs(m) > 2 * c.error;
            widest = std::max(widest, std::abs(m));
        }
        const double mean = sum / kDraws, sd = std::sqrt(squares / kDraws - mean * mean);
        EXPECT_NEAR(mean, 0, 0.02) << c.error;
        EXPECT_NEAR(sd, c.sd, 0.03 * c.sd) << c.error;
        EXPECT_NEAR(static_cast<double>(beyond) / kDraws, c.beyondTwice, 0.01) << c.error;
        if (c.spread == PlayStyle::Spread::Even) {
            EXPECT_LE(widest, c.error);
        }
    }
}

}  // namespace

namespace sctest {
namespace {

// Each pointer event that reaches the input, with the frame it came in.
struct Seen {
    long long frame;
    double time;
    eng::PointerEvent event;
};

struct AutoPlayerPlayTest : StartSceneFixture {
    static HostConfig Config(int top, int bottom) {
        HostConfig c = StartSceneConfig();
        c.options.views = {top, bottom};
        return c;
    }
    AutoPlayerPlayTest() : StartSceneFixture(Config(10, 1)) {}

    std::vector<Seen> seen;
    void Watch() {
        input->AddCapture([this](const eng::PointerEvent& e) {
            seen.push_back({engine->time().frameCount, engine->time().realTime, e});
            return false;
        });
    }
};

// The steering player moves the cup as a hand does: after a person's reaction it touches,
// drags a position a frame in finger-sized steps, by as much as takes the cup to its aim (its
// own error aside).
TEST_F(AutoPlayerPlayTest, SteeringDragsTheCupToItsAimInFingerSteps) {
    ASSERT_TRUE(WaitForLevel());
    CupControl* carrier = SceneManager::Instance()->mCup.Get();
    CupBase* cup = carrier->mCurrentCup.Get();
    ASSERT_TRUE(cup);
    const float aim = AutoPlayer::AimFor(*cup, *SceneManager::Instance()->PlacedTopView());
    const float cupFrom = cup->transform().position().x;
    ASSERT_GT(std::abs(aim - cupFrom), 0.5f) << "a view to steer in";
    Watch();
    const double ready = engine->time().realTime;
    auto* player = eng::GameObject::Create("Player")->AddComponent<AutoPlayer>();
    player->style = PlayStyle::Steering();
    player->Seed(7);
    ASSERT_TRUE(
        RunUntil([&] { return SceneManager::Instance()->isOnDrop && player->finger().idle(); }, 5));
    Seconds(0.3);  // the cup's last slide

    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().event.type, eng::PointerEvent::Type::Down);
    EXPECT_GE(seen.front().time - ready, player->style.reactionMin);
    EXPECT_LE(seen.front().time - ready, player->style.reactionMax + 3 * kFrame);
    int moves = 0;
    for (size_t i = 1; i < seen.size(); ++i) {
        if (seen[i].event.type != eng::PointerEvent::Type::Move) continue;
        ++moves;
        EXPECT_LE(std::abs(seen[i].event.x - seen[i - 1].event.x), Finger::kMaxStep);
        EXPECT_NE(seen[i].frame, seen[i - 1].frame) << "one position a frame";
    }
    EXPECT_GT(moves, 5);
    EXPECT_EQ(seen.back().event.type, eng::PointerEvent::Type::Up);
    // The cup moves by the drag's movement from where it began (past the event system's
    // threshold), at the level's pixels per world unit.
    const float pressX = seen.front().event.x;
    float dragFrom = NAN;
    for (const Seen& s : seen)
        if (std::isnan(dragFrom) && s.event.type == eng::PointerEvent::Type::Move &&
            std::abs(s.event.x - pressX) >= engine->GetSystem<eng::EventSystem>()->dragThreshold)
            dragFrom = s.event.x;
    const float moved = (seen.back().event.x - dragFrom) / LevelManager::Instance()->mMovePercent;
    EXPECT_NEAR(cupFrom + moved, aim, player->style.aimError + 1e-3f);
}

}  // namespace
}  // namespace sctest
