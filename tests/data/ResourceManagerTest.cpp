/*
 * Checks how asset requests are queued, shared, cached and answered. Request() passes a path and a
 * key made of kind and child id to the loader, and its callback appends a Served record with the
 * frame number. Frames() moves the engine on, since answers arrive in later frames and not inside
 * the request. Comparing records and the global read counter then shows which requests shared a
 * load and which got an object of their own.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "data/ResourceManager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "fixtures/TestSupport.h"

namespace {

using QVBaseCore::ResourceManager;
using QVBaseCore::ResType;

// One callback call as it was received, with the frame in which it ran.
struct Served {
    int key;
    eng::Object* obj;
    int userdata;
    long long frame;
};

struct ResourceManagerTest : ::testing::Test {
    // Declared before the engine and so destroyed after it, because the callbacks write here
    // through the fixture.
    std::vector<Served> served;
    eng::Engine engine;
    // Creating this object needs a running engine, so the member must stay below it. The pointer
    // does not own the component; the scene does.
    ResourceManager* loader =
        eng::GameObject::Create("ResourceManager")->AddComponent<ResourceManager>();

    ResourceManagerTest() { eng::Resources::SetRoot(BC_TEST_FIXTURES "/resources"); }
    ~ResourceManagerTest() override { eng::Resources::SetRoot(BC_SOURCE_ASSETS); }

    void Request(const std::string& path, ResType type, int child, int userdata) {
        loader->Load(
            path, type, child, userdata, [this](int key, eng::Object* obj, const std::any& u) {
                // The cast matches the int handed in as userdata; an entry made with another type
                // would throw here.
                served.push_back({key, obj, std::any_cast<int>(u), engine.time().frameCount});
            });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
};

TEST_F(ResourceManagerTest, KeysAreKindTimesThousandPlusChild) {
    // Config counts as 1, Scene as 2 and UI as 0, so Scene with child 103 gives 2 * 1000 + 103 =
    // 2103.
    EXPECT_EQ(ResourceManager::Key(ResType::Config, 0), 1000);
    EXPECT_EQ(ResourceManager::Key(ResType::Scene, 3 + 100), 2103);
    EXPECT_EQ(ResourceManager::Key(ResType::Scene, 11 + 200), 2211);
    // For UI the key equals the child id, so the request below uses Scene, where the two differ.
    EXPECT_EQ(ResourceManager::Key(ResType::UI, 6), 6);

    Request("Prefabs/Thing", ResType::Scene, 103, 0);
    Frames(3);
    ASSERT_EQ(served.size(), 1u);
    EXPECT_EQ(served[0].key, 2103);  // the key, not the child id
}

TEST_F(ResourceManagerTest, RequestsInFlightTogetherShareOneLoadAndGetTheirOwnInstances) {
    // The counter runs on across tests, so only the difference from this value means anything.
    const int readsBefore = eng::Resources::ReadCount();
    Request("Prefabs/Thing", ResType::UI, 2, 10);
    Request("Prefabs/Thing", ResType::UI, 2, 20);
    Frames(1);
    Request("Prefabs/Thing", ResType::UI, 2, 30);  // joins the load still in flight
    EXPECT_TRUE(served.empty());
    Frames(3);
    EXPECT_EQ(eng::Resources::ReadCount() - readsBefore, 1);
    ASSERT_EQ(served.size(), 3u);
    std::set<eng::Object*> instances;
    for (size_t i = 0; i < served.size(); ++i) {
        EXPECT_EQ(served[i].key, 2);
        // Gives 10, 20 and 30 for the three records, the order in which they were asked for.
        EXPECT_EQ(served[i].userdata, static_cast<int>(10 * (i + 1)));  // in request order
        EXPECT_EQ(served[i].frame, served[0].frame);                    // in one frame
        auto* go = dynamic_cast<eng::GameObject*>(served[i].obj);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->name(), "Thing");
        EXPECT_NE(go->Find("Part"), nullptr);
        instances.insert(go);
    }
    // The set drops equal pointers, so three entries mean three separate instances.
    EXPECT_EQ(instances.size(), 3u);
}

TEST_F(ResourceManagerTest, ACachedKeyIsServedOneFrameLaterWithoutReadingAgain) {
    Request("Prefabs/Thing", ResType::UI, 1, 1);
    Frames(3);
    ASSERT_EQ(served.size(), 1u);
    const int reads = eng::Resources::ReadCount();
    eng::Resources::ClearCache();  // only the manager's own cache may serve it now
    Request("Prefabs/Thing", ResType::UI, 1, 2);
    EXPECT_EQ(served.size(), 1u);  // never inside the request
    // Noted before the next frame runs, so the answer can be pinned to exactly one frame later.
    const long long asked = engine.time().frameCount;
    Frames(1);
    ASSERT_EQ(served.size(), 2u);
    EXPECT_EQ(served[1].frame, asked + 1);
    EXPECT_EQ(eng::Resources::ReadCount(), reads);
    // The cache holds the asset, not the object handed out: a second request still gets a new
    // instance.
    EXPECT_NE(served[1].obj, served[0].obj);
}

TEST_F(ResourceManagerTest, ImagesAreHandedOutSharedNotCopied) {
    Request("Prefabs/Pic", ResType::UI, 5, 1);
    Request("Prefabs/Pic", ResType::UI, 5, 2);
    Frames(3);
    ASSERT_EQ(served.size(), 2u);
    EXPECT_NE(dynamic_cast<eng::ImageAsset*>(served[0].obj), nullptr);
    // The same pointer goes to both callbacks, unlike prefabs, so a change made through one would
    // be seen by the other.
    EXPECT_EQ(served[0].obj, served[1].obj);
}

TEST_F(ResourceManagerTest, AMissingAssetIsReportedEveryTimeAndCallsNoCallback) {
    int child = 200;
    for (const std::string path : {"Prefabs/Nope", "Prefabs/Broken"}) {
        // A fresh child id, 201 and then 202, gives each path its own key and keeps the first
        // failure out of the second case.
        ++child;
        bctest::LogCapture log;
        Request(path, ResType::Scene, child, 1);
        Request(path, ResType::Scene, child, 2);
        Frames(3);
        EXPECT_TRUE(served.empty());
        // One message for two requests, because they joined the same load. The log is not cleared,
        // so the third request below brings the total to two.
        EXPECT_EQ(log.Matching("加载资源失败，请检查路径" + path).size(), 1u) << path;
        // A later request for the key reports the same error again, and still calls nothing.
        Request(path, ResType::Scene, child, 3);
        Frames(3);
        EXPECT_TRUE(served.empty());
        EXPECT_EQ(log.Matching("加载资源失败，请检查路径" + path).size(), 2u) << path;
        EXPECT_TRUE(log.Matching("加载资源找不到回调方法").empty());
    }
    // A good key is unaffected.
    Request("Prefabs/Thing", ResType::Scene, 210, 4);
    Frames(3);
    EXPECT_EQ(served.size(), 1u);
}

TEST_F(ResourceManagerTest, AFailingCallbackDoesNotStopTheOthers) {
    bctest::LogCapture log;
    Request("Prefabs/Thing", ResType::UI, 3, 1);
    // The throwing callback sits between two good ones, so the last one is served only if the
    // exception is caught per callback.
    loader->Load("Prefabs/Thing", ResType::UI, 3, {},
                 [](int, eng::Object*, const std::any&) { throw std::runtime_error("oops"); });
    Request("Prefabs/Thing", ResType::UI, 3, 3);
    Frames(3);
    ASSERT_EQ(served.size(), 2u);
    EXPECT_EQ(served[1].userdata, 3);
    EXPECT_EQ(log.Matching("oops").size(), 1u);
    // The key is not stuck in flight afterwards.
    Request("Prefabs/Thing", ResType::UI, 3, 4);
    // One frame is enough here, since the asset is cached by now.
    Frames(1);
    EXPECT_EQ(served.size(), 3u);
}

TEST_F(ResourceManagerTest, ARequestMadeInsideACallbackIsServedOnALaterFrame) {
    loader->Load("Prefabs/Thing", ResType::UI, 4, {}, [this](int, eng::Object*, const std::any&) {
        Request("Prefabs/Thing", ResType::UI, 4, 9);
        // The outer callback records nothing, so an entry here could only come from the inner
        // request being answered at once.
        EXPECT_TRUE(served.empty());
    });
    Frames(3);
    Frames(1);
    ASSERT_EQ(served.size(), 1u);
    EXPECT_EQ(served[0].userdata, 9);
}

}  // namespace
