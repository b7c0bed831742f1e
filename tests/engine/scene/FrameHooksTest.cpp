// The loop calls Update, LateUpdate and FixedUpdate only on components whose class overrides
// them: what each class reports, and that the hooks still arrive in enabling order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

using eng::Component;
using eng::Engine;
using eng::GameObject;

std::vector<std::string>* g_log = nullptr;
void Note(const std::string& what) {
    if (g_log) g_log->push_back(what);
}

class OnlyUpdate : public Component {
    BC_COMPONENT(OnlyUpdate)
  private:  // hooks may be private
    void Update() override { Note("OnlyUpdate:Update"); }
};

class NoHooks : public Component {
    BC_COMPONENT(NoHooks)
    void Start() override { Note("NoHooks:Start"); }
};

// A base that overrides LateUpdate, and a class that inherits it without declaring it.
class LateBase : public Component {
  public:
    void LateUpdate() override { Note(TypeName() + ":LateUpdate"); }
};
class InheritsLate : public LateBase {
    BC_COMPONENT(InheritsLate)
};

class FixedOnly : public Component {
    BC_COMPONENT(FixedOnly)
    void FixedUpdate() override { Note("FixedOnly:FixedUpdate"); }
};
// Doesn't state its own class: it inherits FixedOnly's answer, which must not hide its Update.
class Unstated : public FixedOnly {
  public:
    void Update() override { Note("Unstated:Update"); }
};

// No BC_COMPONENT at all: every hook is called.
class Plain : public Component {
  public:
    void Update() override { Note("Plain:Update"); }
};

TEST(FrameHooks, EachClassReportsTheHooksItOverrides) {
    Engine engine;
    GameObject* go = GameObject::Create("go");
    struct Case {
        const char* name;
        Component* component;
        unsigned hooks;
    };
    const Case cases[] = {
        {"only Update, private", go->AddComponent<OnlyUpdate>(), Component::kUpdateHook},
        {"none", go->AddComponent<NoHooks>(), 0},
        {"inherited from a base", go->AddComponent<InheritsLate>(), Component::kLateUpdateHook},
        {"only FixedUpdate", go->AddComponent<FixedOnly>(), Component::kFixedUpdateHook},
        {"subclass that doesn't say", go->AddComponent<Unstated>(), Component::kAllFrameHooks},
        {"no BC_COMPONENT", go->AddComponent<Plain>(), Component::kAllFrameHooks},
    };
    for (const Case& c : cases) EXPECT_EQ(c.component->FrameHooks(), c.hooks) << c.name;
}

TEST(FrameHooks, HooksArriveInEnablingOrderAndOnlyWhereOverridden) {
    std::vector<std::string> log;  // outlives the engine, whose teardown may log
    g_log = &log;
    {
        Engine engine;
        GameObject* a = GameObject::Create("a");
        a->AddComponent<Plain>();
        a->AddComponent<NoHooks>();
        GameObject* b = GameObject::Create("b");
        b->AddComponent<Unstated>();
        b->AddComponent<InheritsLate>();
        GameObject::Create("c")->AddComponent<OnlyUpdate>();
        engine.Frame(0.02);  // exactly one fixed step
        EXPECT_EQ(log, (std::vector<std::string>{"NoHooks:Start", "FixedOnly:FixedUpdate",
                                                 "Plain:Update", "Unstated:Update",
                                                 "OnlyUpdate:Update", "InheritsLate:LateUpdate"}));
        // Disabled and enabled again, `a` moves to the end of the order, as before.
        log.clear();
        a->SetActive(false);
        a->SetActive(true);
        engine.Frame(0.001);  // no fixed step
        EXPECT_EQ(log, (std::vector<std::string>{"Unstated:Update", "OnlyUpdate:Update",
                                                 "Plain:Update", "InheritsLate:LateUpdate"}));
        EXPECT_EQ(engine.ActiveComponentCount(), 5u);
    }
    g_log = nullptr;
}

}  // namespace
