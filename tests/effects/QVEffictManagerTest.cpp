/*
 * Checks how effect objects are pooled by name and how an effect's length follows from its
 * particle systems. The pool keeps two maps from a name to instances, one idle and one in use: a
 * request takes an idle instance when there is one and otherwise makes a new one, and an instance
 * that stops moves to the idle map. The pool tests follow this through the sizes of both maps as
 * time is advanced. The rest build effects by hand to check the computed length and the helpers
 * that set sorting order and replay.
 */
#include <gtest/gtest.h>

#include "app/host/GameComponents.h"
#include "core/UtilsLog.h"
#include "effects/EffectPoolFixture.h"
#include "effects/QVEffectAutoDestoryItem.h"
#include "effects/QVEffictAutoDestory.h"
#include "effects/QVEffictManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "fixtures/TestSupport.h"

namespace {

using namespace QVBaseCore;
constexpr const char* kTap = "effect_tapwave_bowenanniu";

struct QVEffictManagerTest : EffectPoolFixture {
    // Looks up with find, so asking doesn't create an entry. A name the pool has no entry for
    // counts as 0, the same as an empty list.
    size_t Idle(const std::string& name) const {
        auto it = pool.CanUse().find(name);
        return it == pool.CanUse().end() ? 0 : it->second.size();
    }
    // Counts tracked instances, not playing ones: an instance handed out a second time isn't
    // entered here, so 0 can be right while it plays.
    size_t InUse(const std::string& name) const {
        auto it = pool.OnUse().find(name);
        return it == pool.OnUse().end() ? 0 : it->second.size();
    }
    // An effect root with one particle system per entry, each on a child of its own.
    static eng::GameObject* Effect(std::vector<std::function<void(eng::ParticleSystem&)>> systems) {
        eng::GameObject* root = eng::GameObject::Create("fx");
        auto* fx = root->AddComponent<QVEffictAutoDestory>();
        (void)fx;
        for (auto& set : systems) {
            // Children are added in the order of the entries, so child i holds system i. The tests
            // below rely on that when they compare child indices.
            auto* ps = eng::GameObject::Create("ps", root)->AddComponent<eng::ParticleSystem>();
            set(*ps);
        }
        return root;
    }
};

TEST_F(QVEffictManagerTest, AStoppedInstanceIsHandedOutAgainInTheOrderInstancesStopped) {
    eng::GameObject* parent = eng::GameObject::Create("Effects");
    eng::GameObject* a = pool.GetEffectByName(kTap, &parent->transform());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name(), kTap);
    EXPECT_EQ(a->parent(), parent);
    EXPECT_TRUE(a->activeSelf());
    // Gives the first instance a head start of 0.1 s, so that it stops before the second and the
    // order of reuse can be told.
    Seconds(0.1);
    eng::GameObject* b = pool.GetEffectByName(kTap, &parent->transform());  // a still plays
    EXPECT_NE(a, b);
    EXPECT_EQ(InUse(kTap), 2u);

    Seconds(1.5);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(Idle(kTap), 2u);
    EXPECT_EQ(InUse(kTap), 0u);
    // No parent is passed on reuse. The child count of 2 at the end shows that both stay under
    // their old parent and that no third object was made there.
    EXPECT_EQ(pool.GetEffectByName(kTap), a);  // a stopped first
    EXPECT_EQ(pool.GetEffectByName(kTap), b);
    EXPECT_EQ(Idle(kTap), 0u);
    EXPECT_EQ(InUse(kTap), 0u);  // reused ones aren't entered again
    EXPECT_EQ(parent->childCount(), 2u);
}

TEST_F(QVEffictManagerTest, DeactivatingTheParentStopsTheEffectAndDestroyingItForgetsIt) {
    eng::GameObject* parent = eng::GameObject::Create("Effects");
    eng::GameObject* fx = pool.GetEffectByName(kTap, &parent->transform());
    Seconds(0.05);
    // No time passes between this call and the checks, so it is the deactivation and not the end
    // of playback that returns the instance to the idle map.
    parent->SetActive(false);
    EXPECT_EQ(Idle(kTap), 1u);
    EXPECT_EQ(InUse(kTap), 0u);
    parent->SetActive(true);
    EXPECT_EQ(pool.GetEffectByName(kTap), fx);
    // The reused instance is on neither list by now. The checks make sure its destruction doesn't
    // put it back on the idle one, from where a dead object would be handed out.
    eng::GameObject::Destroy(parent);
    EXPECT_EQ(Idle(kTap), 0u);
    EXPECT_EQ(InUse(kTap), 0u);
    eng::GameObject* fresh = pool.GetEffectByName(kTap);
    EXPECT_TRUE(fresh && fresh->activeSelf());
}

TEST_F(QVEffictManagerTest, ANameWithoutATemplateStillGivesAnObject) {
    // Has to exist before the request, since it is the request that logs the missing template's
    // path.
    bctest::LogCapture log;
    eng::GameObject* fx = pool.GetEffectByName("no_such_effect");
    ASSERT_TRUE(fx);
    EXPECT_EQ(fx->name(), "no_such_effect");
    EXPECT_FALSE(log.Matching("Prefabs/Effects/no_such_effect").empty());
}

TEST_F(QVEffictManagerTest, TheEffectEndsWithItsLongestRunningSystem) {
    struct Case {
        const char* name;
        std::vector<std::function<void(eng::ParticleSystem&)>> systems;
        // Expected result in seconds: 0 when there is no system to wait for, -1 when a loop means
        // the effect has no end.
        float length;
        int chosen;  // index of the system that reports the end, -1 none
    };
    auto timed = [](float delay, float duration, float lifetime, float rate) {
        return [=](eng::ParticleSystem& p) {
            p.startDelay = delay;
            p.duration = duration;
            p.startLifetime = lifetime;
            p.rateOverTime = rate;
        };
    };
    // In the first case system 0 lasts 0.5 + max(2, 1) = 2.5 and system 1, having no rate, just
    // its lifetime of 2.4, so system 0 wins. In the third the duration of 9 is passed over because
    // emission is off, which leaves 1 from system 1.
    const Case cases[] = {
        {"delay plus the longer of duration and lifetime, or the lifetime without a rate",
         {timed(0.5f, 2, 1, 10), timed(0, 2, 2.4f, 0)},
         2.5f,
         0},
        {"on a tie the earlier system", {timed(0, 1, 1, 10), timed(0, 1, 1, 10)}, 1, 0},
        {"emission off does not count",
         {[](eng::ParticleSystem& p) {
              p.emission = false;
              p.duration = 9;
          },
          timed(0, 1, 1, 5)},
         1,
         1},
        {"no system", {}, 0, -1},
        {"a loop", {[](eng::ParticleSystem& p) { p.looping = true; }}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::GameObject* root = Effect(c.systems);
        auto* fx = root->GetComponent<QVEffictAutoDestory>();
        EXPECT_FLOAT_EQ(fx->ParticleSystemLength(), c.length);
        // At most one child may carry the reporting item. With chosen at -1 no index matches, so
        // none may.
        for (size_t i = 0; i < root->childCount(); ++i)
            EXPECT_EQ(root->child(i)->GetComponent<QVEffectAutoDestoryItem>() != nullptr,
                      static_cast<int>(i) == c.chosen);
    }
}

TEST_F(QVEffictManagerTest, OrderReachesHiddenRenderersAndReplayOnlyActiveSystems) {
    // With playOnAwake off, a system found playing later can only have been started by PlayEff.
    eng::GameObject* root = Effect({[](eng::ParticleSystem& p) { p.playOnAwake = false; },
                                    [](eng::ParticleSystem& p) { p.playOnAwake = false; }});
    root->child(1)->SetActive(false);
    QVEffictManager::SetEffectOrder(root, 2000);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(root->child(i)->GetComponent<eng::ParticleSystem>()->sortingOrder, 2000);
    QVEffictManager::PlayEff(root);
    EXPECT_TRUE(root->child(0)->GetComponent<eng::ParticleSystem>()->isPlaying());
    EXPECT_FALSE(root->child(1)->GetComponent<eng::ParticleSystem>()->isPlaying());
    QVEffictManager::SetEffectOrder(nullptr, 1);  // nothing to do
}

}  // namespace
