// The stress scenes' spawner and random start velocity, on the program's host with its
// physics: copies appear on the interval's beat and stop at the limit; start velocities fall
// within their ranges, differ from body to body and are reported when misconfigured.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/TemplateLoader.h"
#include "engine/core/Log.h"
#include "gameplay/GameplayFixture.h"
#include "gameplay/RandomStartVelocity.h"
#include "gameplay/TemplateSpawner.h"

namespace gptest {
namespace {

struct StressToolsTest : ::testing::Test {
    FreshSingletons fresh;
    bctest::LogCapture log;
    GameHost host{HostConfig::Headless(11)};
    RunState run;

    void Seconds(double s) {
        for (int i = static_cast<int>(s * 60 + 0.5); i > 0; --i) host.Step(kFrame, run);
    }

    // An inactive ball-like template whose copies neither fall nor push each other, so they
    // stay where and as fast as they were put.
    static eng::GameObject* Template(eng::GameObject* parent) {
        eng::GameObject* t = eng::GameObject::Create("Drop", parent);
        auto* body = t->AddComponent<eng::Rigidbody>();
        body->useGravity = false;
        auto* shape = t->AddComponent<eng::CircleCollider>();
        shape->radius = 0.05f;
        shape->isTrigger = true;
        t->SetActive(false);
        return t;
    }

    static std::vector<eng::GameObject*> Copies(eng::GameObject& spawner) {
        std::vector<eng::GameObject*> out;
        for (size_t i = 0; i < spawner.childCount(); ++i)
            if (spawner.child(i)->activeSelf()) out.push_back(spawner.child(i));
        return out;
    }
};

TEST_F(StressToolsTest, SpawnerKeepsTheBeatAndStopsAtItsLimit) {
    struct Case {
        float interval;
        int maxCount;
        double seconds;
        size_t copies;
    } cases[] = {
        {0.3f, 0, 0.29, 0},  // nothing before the first beat
        {0.3f, 0, 0.3, 1},   // one exactly on it
        {0.3f, 0, 3.0, 10},  // N after N * 0.3 s, with no limit
        {0.3f, 4, 3.0, 4},   // the limit holds
        {0.1f, 0, 1.0, 10},  // an interval shorter than a frame still counts every copy
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.interval << " s, max " << c.maxCount << ", " << c.seconds << " s");
        eng::GameObject* root = eng::GameObject::Create("Spawner");
        root->transform().SetPosition({1, 2, 0});
        auto* spawner = root->AddComponent<TemplateSpawner>();
        spawner->mTemplate = Template(nullptr);
        spawner->interval = c.interval;
        spawner->maxCount = c.maxCount;
        spawner->spread = 0.5f;
        Seconds(c.seconds);
        const auto copies = Copies(*root);
        EXPECT_EQ(copies.size(), c.copies);
        for (eng::GameObject* copy : copies) {
            const eng::Vec3 p = copy->transform().position();
            EXPECT_NEAR(p.y, 2, 1e-3);
            EXPECT_LE(std::abs(p.x - 1), 0.5f + 1e-3);
        }
        eng::GameObject::Destroy(root);
        eng::GameObject::Destroy(spawner->mTemplate.Get());
        host.Step(kFrame, run);
    }
}

TEST_F(StressToolsTest, StartVelocitiesStayInTheirRangesAndDiffer) {
    eng::GameObject* proto = Template(nullptr);
    auto* velocity = proto->AddComponent<RandomStartVelocity>();
    velocity->minX = -2;
    velocity->maxX = 3;
    velocity->minY = -5;
    velocity->maxY = -4;
    std::vector<eng::Rigidbody*> bodies;
    for (int i = 0; i < 20; ++i) {
        eng::GameObject* copy = eng::TemplateLoader::Clone(*proto);
        copy->transform().SetPosition({i * 10.0f, 0, 0});  // far apart: no contacts
        copy->SetActive(true);
        bodies.push_back(copy->GetComponent<eng::Rigidbody>());
    }
    host.Step(kFrame, run);
    std::set<float> xs;
    for (eng::Rigidbody* body : bodies) {
        const eng::Vec3 v = body->velocity();
        EXPECT_GE(v.x, -2);
        EXPECT_LT(v.x, 3);
        EXPECT_GE(v.y, -5);
        EXPECT_LT(v.y, -4);
        xs.insert(v.x);
    }
    EXPECT_EQ(xs.size(), bodies.size());
}

TEST_F(StressToolsTest, MisconfiguredToolsSayWhyAndDoNothing) {
    eng::GameObject* root = eng::GameObject::Create("Empty spawner");
    root->AddComponent<TemplateSpawner>();
    eng::GameObject* still = Template(nullptr);
    auto* reversed = still->AddComponent<RandomStartVelocity>();
    reversed->minX = 1;
    reversed->maxX = -1;
    still->SetActive(true);
    Seconds(1);
    EXPECT_EQ(root->childCount(), 0u);
    EXPECT_EQ(log.Matching("Empty spawner has no template").size(), 1u);
    EXPECT_EQ(log.Matching("wrong way round").size(), 1u);
    EXPECT_EQ(still->GetComponent<eng::Rigidbody>()->velocity().x, 0);
}

// The shipped stress scene, as `--scene Rain` starts it: balls rain on the beat, spread over
// the box, and every one of them stays inside it.
TEST(RainScene, BallsRainOnTheBeatAndStayInTheBox) {
    FreshSingletons fresh;
    const int errorsBefore = eng::Log::ErrorCount();
    HostConfig config = HostConfig::Headless(5);
    config.options.scene = "Rain";
    GameHost host(std::move(config));
    ASSERT_TRUE(host.LoadStartScene());
    RunState run;
    for (int i = 0; i < 30 * 60 + 6; ++i) host.Step(kFrame, run);  // a little past 30 s
    eng::GameObject* scene = host.engine().FindRoot("Rain");
    eng::GameObject* rain = scene ? scene->Find("Rain") : nullptr;
    ASSERT_NE(rain, nullptr);
    int balls = 0;
    float left = 0, right = 0;
    for (size_t i = 0; i < rain->childCount(); ++i) {
        eng::GameObject* ball = rain->child(i);
        if (!ball->activeSelf()) continue;  // the template
        ++balls;
        const eng::Vec3 p = ball->transform().position();
        EXPECT_GT(p.y, -9.0f);
        EXPECT_LT(std::abs(p.x), 5.0f);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    EXPECT_EQ(balls, 100);   // one every 0.3 s
    EXPECT_LT(left, -3.0f);  // spread over the box, not one column
    EXPECT_GT(right, 3.0f);
    EXPECT_EQ(eng::Log::ErrorCount(), errorsBefore);
}

}  // namespace
}  // namespace gptest
