/*
 * Exercises two kinds of single object: one built on first access, and a scene component found
 * through its latest registration. Counted records in gMade and gFailuresLeft how often its
 * constructor ran and should still fail. Both counters outlive a test, so the Counted tests start
 * with Depose() and set the values they rely on. The component test instead drives a local engine,
 * where waking and destroying objects changes what Instance() returns.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "core/SingleBehaviour.h"
#include "core/Singleton.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

std::atomic<int> gMade{0};
// Number of coming constructions that must throw. Each throw uses one up, so 1 makes the first
// attempt fail and the second succeed.
std::atomic<int> gFailuresLeft{0};

class Counted : public QVBaseCore::Singleton<Counted> {
  public:
    int initCalls = 0;
    bool initSawConstruction = false;
    int serial = 0;

  private:
    friend class QVBaseCore::Singleton<Counted>;
    // The serial is taken before the throw, so a failed attempt counts too: after one failure the
    // next object gets serial 2.
    Counted() : serial(++gMade) {
        if (gFailuresLeft > 0) {
            --gFailuresLeft;
            throw std::runtime_error("construction failed");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // widen the race
    }
    void Init() override {
        Singleton::Init();
        ++initCalls;
        initSawConstruction = serial > 0;
    }
};

TEST(SingletonTest, FirstAccessConstructsAndInitsOnceDeposeStartsAgain) {
    Counted::Depose();
    gMade = 0;
    std::vector<std::thread> threads;
    // Sized before the threads start, and each thread writes only its own slot, so no lock is
    // needed; the slots are read after join().
    std::vector<Counted*> seen(8);
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &Counted::instance(); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(gMade, 1);
    for (Counted* p : seen) EXPECT_EQ(p, seen[0]);
    EXPECT_EQ(seen[0]->initCalls, 1);
    EXPECT_TRUE(seen[0]->initSawConstruction);

    Counted& old = Counted::instance();
    Counted::Depose();
    Counted& next = Counted::instance();
    EXPECT_NE(&old, &next);
    EXPECT_EQ(gMade, 2);
    EXPECT_EQ(old.initCalls, 1);  // the old object stays valid for whoever still holds it
}

TEST(SingletonTest, AFailedConstructionReachesTheCallerAndTheNextAccessTriesAgain) {
    Counted::Depose();
    gMade = 0;
    gFailuresLeft = 1;
    EXPECT_THROW(Counted::instance(), std::runtime_error);
    Counted& made = Counted::instance();
    EXPECT_EQ(made.serial, 2);
    EXPECT_EQ(&Counted::instance(), &made);
}

struct Loader : QVBaseCore::SingleBehaviour<Loader> {
    bool awoken = false;
    void Awake() override {
        SingleBehaviour::Awake();
        awoken = true;
    }
};
struct Other : QVBaseCore::SingleBehaviour<Other> {};

TEST(SingleBehaviourTest, RegistersOnCreationLaterOneWinsAbsentAfterDestruction) {
    eng::Engine engine;
    EXPECT_EQ(Loader::Instance(), nullptr);
    auto* first = eng::GameObject::Create("first")->AddComponent<Loader>();
    EXPECT_EQ(Loader::Instance(), first);
    EXPECT_TRUE(first->awoken);
    EXPECT_EQ(Other::Instance(), nullptr);  // one registration per class

    // A component of an inactive object registers when the engine wakes it, on activation.
    eng::GameObject* laterObject = eng::GameObject::Create("later");
    laterObject->SetActive(false);
    auto* later = laterObject->AddComponent<Loader>();
    EXPECT_EQ(Loader::Instance(), first);
    laterObject->SetActive(true);
    EXPECT_EQ(Loader::Instance(), later);

    eng::GameObject::Destroy(laterObject);
    // The first Loader still exists here, yet it does not become the instance again.
    EXPECT_EQ(Loader::Instance(), nullptr);  // never a dangling pointer
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Loader::Instance(), nullptr);
}

}  // namespace
