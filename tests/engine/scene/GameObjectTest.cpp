/*
 * Steps an engine by hand and checks what game objects promise: the order of component hooks,
 * references that go empty on destruction, path lookup, world transforms, and a loop that outlasts
 * a throwing hook and keeps game time apart from real time. Tests that follow hooks attach a
 * Probe, which writes each call into the test's own log, and compare or count that log after some
 * Frame calls. Clearing the log between steps limits a check to the calls made since.
 */
#include <gtest/gtest.h>

#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

using eng::Engine;
using eng::GameObject;
using eng::Ref;

// Records the hooks it receives, in order, into a shared log.
struct Probe : eng::Component {
    // Borrowed from the test; Note follows it unchecked, so it must point to a live vector for as
    // long as hooks can arrive.
    std::vector<std::string>* log = nullptr;
    std::string id;
    Probe(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
    void Note(const char* hook) { log->push_back(id + ":" + hook); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

TEST(GameObject, LifecycleHooksRunInOrder) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>(&log, "a");
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    log.clear();
    // One 0.02 s frame makes exactly one fixed step, and Start comes ahead of it because the
    // component has not yet had a frame.
    engine.Frame(0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "a:FixedUpdate", "a:Update"}));
    log.clear();
    go->SetActive(false);
    // This frame must log nothing, as a disabled component gets no updates. Enabling it again
    // brings OnEnable alone, with no second Awake.
    engine.Frame(0.02);
    go->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a:OnDisable", "a:OnEnable"}));
    log.clear();
    GameObject::Destroy(go);
    EXPECT_EQ(log, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
}

TEST(GameObject, RefReadsAbsentOnceDestroyedAndMemoryLastsTheFrame) {
    Engine engine;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    Ref<GameObject> refChild = child;
    Ref<GameObject> refParent = parent;
    // Destroying the parent takes the child with it, so both references turn empty at once, before
    // a frame has run.
    GameObject::Destroy(parent);
    EXPECT_FALSE(refParent);
    EXPECT_FALSE(refChild);
    EXPECT_EQ(child->name(), "child");  // still readable until the frame ends
    engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.FindRoot("parent"), nullptr);
}

TEST(GameObject, DeactivatingAParentDisablesChildrenAndFindWorksByPath) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", a);
    b->AddComponent<Probe>(&log, "b");
    EXPECT_EQ(root->Find("a/b"), b);
    EXPECT_EQ(root->Find("a"), a);
    EXPECT_EQ(root->Find("a/x"), nullptr);
    EXPECT_EQ(b->PathFrom(root), "a/b");
    log.clear();
    root->SetActive(false);
    // Only the root's own flag changed: b is inactive through its ancestor, yet its activeSelf
    // stays true.
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"b:OnDisable"}));
    // The root is still inactive here, so this search must also reach components on inactive
    // objects.
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), b->GetComponent<Probe>());
}

TEST(GameObject, ComponentsOnInactiveObjectsAwakeOnFirstActivation) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Probe>(&log, "a");
    EXPECT_TRUE(log.empty());
    go->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
}

TEST(Transform, WorldPositionFollowsParentRotationAndScale) {
    Engine engine;
    GameObject* parent = GameObject::Create("p");
    parent->transform().SetLocalPosition({1, 2, 0});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("c", parent);
    child->transform().SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90 degrees to (0,
    // 2), and the parent's (1, 2) makes it (1, 4).
    const eng::Vec3 w = child->transform().position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 4, 1e-5);
    // A world position set under a parent is turned into a local one, here about (-1, 0.5), which
    // maps back to the origin.
    child->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child->transform().position().x, 0, 1e-5);
    EXPECT_NEAR(child->transform().position().y, 0, 1e-5);
    // Re-parenting keeps the world position by default.
    child->SetParent(nullptr);
    // With no parent, local values equal world ones, so the child takes over the parent's scale of
    // 2 as its own.
    EXPECT_NEAR(child->transform().localPosition().x, 0, 1e-5);
    EXPECT_NEAR(child->transform().lossyScale().x, 2, 1e-5);
}

struct Thrower : eng::Component {
    int updates = 0;
    void Update() override {
        // Counted before the throw, so the count shows that the hook is called again in the second
        // frame.
        ++updates;
        throw std::runtime_error("boom");
    }
};

TEST(Engine, AnExceptionInOneHookDoesNotStopTheLoop) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    auto* t = GameObject::Create("t")->AddComponent<Thrower>();
    GameObject::Create("p")->AddComponent<Probe>(&log, "p");
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(t->updates, 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p:Update"), 2);
}

TEST(Engine, FixedStepsFollowGameTimeAndStopAtTimeScaleZero) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    GameObject::Create("p")->AddComponent<Probe>(&log, "p");
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
    // Sixty frames make one second of game time, which holds 50 steps of 0.02 s.
    EXPECT_EQ(std::count(log.begin(), log.end(), "p:FixedUpdate"), 50);
    log.clear();
    engine.time().timeScale = 0;
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p:FixedUpdate"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p:Update"), 60);
}

TEST(Engine, AHoldStopsGameTimeApartFromTheTimeScale) {
    std::vector<std::string> log;
    Engine engine;
    GameObject::Create("p")->AddComponent<Probe>(&log, "p");
    auto fixedSteps = [&] { return std::count(log.begin(), log.end(), "p:FixedUpdate"); };
    engine.Frame(1.0 / 60);
    const double gameTime = engine.time().time;
    // An advertisement closing under a hold sets the scale back to 1: the hold stays.
    engine.time().timeScale = 0;
    engine.HoldGameTime(true);
    log.clear();
    engine.time().timeScale = 1;
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(fixedSteps(), 0);
    EXPECT_EQ(engine.time().time, gameTime);
    // One frame before the hold and 60 under it: the real clock did not pause.
    EXPECT_NEAR(engine.time().realTime, 61.0 / 60, 1e-9);
    // Released while the scale is 0, game time still stands.
    engine.time().timeScale = 0;
    engine.HoldGameTime(false);
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(fixedSteps(), 0);
    engine.time().timeScale = 1;
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
    // The first frame's 1/60 s was too short for a step. Even if carried over, it gives 61/60 s,
    // or 50.8 steps, so the count is still 50.
    EXPECT_EQ(fixedSteps(), 50);
}

}  // namespace
