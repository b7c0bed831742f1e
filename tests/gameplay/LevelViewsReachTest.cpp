// Every shipped top view played through the real start scene with the shooting cup swept
// across the carrier's whole range: at every position the fired balls start inside the walls,
// stay in the view and are collected, and every gate is hit from some position.

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "app/host/GameHost.h"
#include "app/host/RunState.h"
#include "data/ConfigManager.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "gameplay/GameplayFixture.h"
#include "gameplay/StratagemDecrease.h"
#include "gameplay/StratagemMove.h"
#include "gameplay/StratagemMulti.h"

namespace gptest {
namespace {

// The walls' inner faces and the ball's radius (tools/make_levels.py, the start scene).
constexpr float kWallInside = 3.15f, kBallRadius = 0.06f;
// Lowest height a ball of the top view may reach: the safety floor under the collecting cup.
constexpr float kTopViewBottom = -5.9f;
constexpr int kPositions = 21;
constexpr int kBallsPerPosition = 3;

// Counts the balls entering the trigger of the gate it is added to.
class GateHits : public eng::Component {
  public:
    int* hits = nullptr;
    void OnTriggerEnter(eng::Collider& other) override {
        if (hits && other.gameObject()->tag() == "Ball") ++*hits;
    }
};

void ForEach(eng::GameObject& go, const std::function<void(eng::GameObject&)>& visit) {
    visit(go);
    for (size_t i = 0; i < go.childCount(); ++i) ForEach(*go.child(i), visit);
}

bool IsGate(const eng::GameObject& go) {
    auto* gate = go.GetComponent<StratagemBase>();
    return dynamic_cast<StratagemMulti*>(gate) || dynamic_cast<StratagemMove*>(gate) ||
           dynamic_cast<StratagemDecrease*>(gate);
}

struct LevelViewsReachTest : ::testing::TestWithParam<int> {
    FreshSingletons fresh;
    GameHost host{HostConfig::Headless(5489)};
    eng::Engine& engine = host.engine();
    RunState run;
    EventLog events;
    SceneManager* scene = nullptr;
    BallManager* balls = nullptr;
    std::map<std::string, int> gateHits;

    LevelViewsReachTest() {
        eng::Resources::SetRoot(BC_SOURCE_ASSETS);
        ConfigManager::Depose();
    }
    ~LevelViewsReachTest() override { ConfigManager::Depose(); }

    bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
        const double until = engine.time().time + maxSeconds;
        while (!done()) {
            if (engine.time().time >= until) return false;
            host.Step(kFrame, run);
            for (auto& b : balls->_onUseBalls)
                if (b && b->gameObject()->activeSelf())
                    lowest_ = std::min(lowest_, b->transform().position().y);
        }
        return true;
    }

    // Fires a few balls with the pour aimed at `pourX` (clamped by the carrier) and plays the
    // top phase out; returns where the balls started.
    std::vector<float> FireAt(float pourX) {
        std::vector<float> starts;
        EXPECT_TRUE(RunUntil([&] { return scene->isLevelReady(); }, 5));
        CupControl* carrier = scene->mCup.Get();
        CupShoot* cup = carrier->mLevelTopItem->mShootCup.Get();
        cup->ShootCount = kBallsPerPosition;
        ForEach(*scene->PlacedTopView(), [&](eng::GameObject& go) {
            if (IsGate(go)) go.AddComponent<GateHits>()->hits = &gateHits[go.name()];
        });
        RunUntil([] { return false; }, 0.6);  // the camera rises
        const float dx = pourX - (cup->transform().position().x + CupControl::PourOffset(*cup));
        carrier->CupMoveAniamtion(dx * LevelManager::Instance()->mMovePercent);
        RunUntil([] { return false; }, 0.15);

        const size_t shotsBefore = events.Values(NotificationKey::OnBallShootCountChange).size();
        EventManager::instance().AddObserver(
            NotificationKey::OnBallShootCountChange, this, [&](const EventPayload& n) {
                // Posted right after each ball is placed and launched.
                if (balls->isOnShoot && n && *n < kBallsPerPosition && !balls->_onUseBalls.empty())
                    starts.push_back(balls->_onUseBalls.back()->transform().position().x);
            });
        lowest_ = 0;
        scene->BeginDrop();
        const bool ended = RunUntil(
            [&] {
                return events.Count(NotificationKey::OnTopAllBallCollected) > 0 ||
                       balls->failedInPlay;
            },
            20);
        EventManager::instance().RemoveAllObserver(this);
        EXPECT_TRUE(ended) << "the top phase ends; " << balls->InPlayCount() << " in play";
        EXPECT_GE(lowest_, kTopViewBottom) << "a ball left the top view";
        EXPECT_EQ(scene->PlacedBottomCheck()->_throwCount, 0);
        EXPECT_GT(events.Values(NotificationKey::OnBallShootCountChange).size(), shotsBefore);
        events.Clear();
        scene->OnGameEnd();
        return starts;
    }

  private:
    float lowest_ = 0;
};

TEST_P(LevelViewsReachTest, EveryCupPositionFiresInsideTheWallsAndEveryGateIsHit) {
    const int top = GetParam();
    ASSERT_TRUE(host.LoadStartScene());
    scene = SceneManager::Instance();
    balls = BallManager::Instance();
    ASSERT_TRUE(scene && balls && scene->mCup);
    scene->fixedTop = top;
    scene->fixedBottom = 1;
    const float left = scene->mCup->mLeftMaxPos->position().x;
    const float right = scene->mCup->mRightMaxPos->position().x;
    ASSERT_LT(left, right);

    std::set<std::string> gates;
    for (int i = 0; i < kPositions; ++i) {
        // Both ends are asked for beyond the limits, so the carrier's clamp is what holds.
        float pour = left + (right - left) * static_cast<float>(i) / (kPositions - 1);
        if (i == 0) pour = left - 5;
        if (i == kPositions - 1) pour = right + 5;
        SCOPED_TRACE(testing::Message() << "U" << top << ", pour asked at " << pour);
        const std::vector<float> starts = FireAt(pour);
        EXPECT_EQ(starts.size(), static_cast<size_t>(kBallsPerPosition));
        for (float x : starts) {
            EXPECT_LE(std::abs(x), kWallInside - kBallRadius) << "a ball started in the wall";
            EXPECT_GE(x, left - 1e-3f);
            EXPECT_LE(x, right + 1e-3f);
        }
        if (HasFailure()) return;
    }
    for (const auto& [name, hits] : gateHits)
        EXPECT_GT(hits, 0) << "U" << top << ": no cup position reaches the gate " << name;
    EXPECT_FALSE(gateHits.empty());
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelViewsReachTest, ::testing::Range(1, 16),
                         [](const auto& info) {
                             // Appended, not "U" + ...: GCC 12 warns (-Wrestrict, wrongly) on
                             // that in an optimised build.
                             std::string name = "U";
                             name += std::to_string(info.param);
                             return name;
                         });

}  // namespace
}  // namespace gptest
