/*
 * Hands trigger events straight to a GateBurst and reads the outcome from the effect pool's two
 * maps, OnUse and CanUse. The first test follows one instance through play, return and reuse; the
 * second checks which bodies set off a burst and how often. Time passes only through Seconds and
 * engine.Frame, in steps of 1/60 s.
 */
#include <gtest/gtest.h>

#include "app/host/GameComponents.h"
#include "effects/EffectPoolFixture.h"
#include "effects/GateBurst.h"
#include "effects/QVEffictAutoDestory.h"
#include "effects/QVEffictManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/physics/CircleCollider.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace QVBaseCore;

struct GateBurstTest : EffectPoolFixture {
    size_t Count(const QVEffictManager::Pool& p, const std::string& name) const {
        // A name with no entry counts as 0, and find on the const map can't add one.
        auto it = p.find(name);
        return it == p.end() ? 0 : it->second.size();
    }
    eng::Collider& Body(const char* tag, eng::Vec3 at) {
        auto* go = eng::GameObject::Create("body");
        go->SetTag(tag);
        go->transform().SetPosition(at);
        return *go->AddComponent<eng::CircleCollider>();
    }
};

TEST_F(GateBurstTest, EachTemplateBurstsWhereTheBallIsAndReturnsToThePool) {
    for (const char* name : {"effect_gate_burst", "effect_gate_take"}) {
        SCOPED_TRACE(name);
        auto* gate = eng::GameObject::Create("gate")->AddComponent<GateBurst>();
        gate->effectName = name;
        Seconds(0.2);
        gate->OnTriggerEnter(Body("Ball", {1.5f, -2, 0}));
        ASSERT_EQ(Count(pool.OnUse(), name), 1u) << "the first burst makes one instance";
        const eng::GameObject* fx = pool.OnUse().at(name).front().key->gameObject();
        EXPECT_TRUE(fx->activeSelf());
        EXPECT_FLOAT_EQ(fx->transform().position().x, 1.5f);
        EXPECT_FLOAT_EQ(fx->transform().position().y, -2);
        Seconds(1);
        EXPECT_EQ(Count(pool.CanUse(), name), 1u) << "a burst ends by itself";
        EXPECT_FALSE(fx->activeSelf());
        gate->OnTriggerEnter(Body("Ball", {0, 0, 0}));
        // The reused instance is expected in neither map, so the active flag on the fx pointer
        // kept from the first burst is what shows it playing again.
        EXPECT_EQ(Count(pool.CanUse(), name), 0u) << "the next burst reuses it";
        EXPECT_EQ(Count(pool.OnUse(), name), 0u) << "and makes no new one";
        EXPECT_TRUE(fx->activeSelf());
    }
}

TEST_F(GateBurstTest, AStreamOfBallsBurstsAtMostOncePerIntervalAndOtherBodiesNever) {
    auto* gate = eng::GameObject::Create("gate")->AddComponent<GateBurst>();
    gate->interval = 0.1f;
    Seconds(0.2);
    // The wall comes before any ball, so its lack of a burst can't be put down to the interval.
    eng::Collider& wall = Body("Untagged", {});
    gate->OnTriggerEnter(wall);
    EXPECT_EQ(Count(pool.OnUse(), gate->effectName), 0u);
    // Ten balls a frame for half a second: one burst per 0.1 s, all of them in play at once
    // at most (each lasts about 0.35 s), never one per ball.
    for (int frame = 0; frame < 30; ++frame) {
        for (int i = 0; i < 10; ++i) gate->OnTriggerEnter(Body("Ball", {}));
        engine.Frame(1.0 / 60);
    }
    // Finished bursts move to CanUse, so both maps are summed. Starts 0.1 s, or 6 frames, apart
    // fall on frames 0, 6, 12, 18 and 24: at most 5.
    const size_t made =
        Count(pool.OnUse(), gate->effectName) + Count(pool.CanUse(), gate->effectName);
    EXPECT_GE(made, 3u);
    EXPECT_LE(made, 5u);
}

}  // namespace
