/*
 * Gives the physics tests a world to fill with balls and boxes and a clock that moves in fixed
 * steps. The fixture owns the engine and its physics world, with drawing off; Ball, Box and Floor
 * create objects in the scene, and Step or Seconds then runs the simulation. A TriggerLog added to
 * an object notes the trigger events it receives, so a test can compare their order and number
 * afterwards.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SegmentChainCollider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace physics_test {

// Records the trigger events its object receives.
struct TriggerLog : eng::Component {
    struct Event {
        bool enter;
        eng::Collider* other;
        // A copy taken at the event, so Trace doesn't have to go back to the other collider, which
        // may be gone by then.
        std::string tag;
    };
    std::vector<Event> events;
    // Optional; runs after the event is recorded, so a callback that reads the log finds its own
    // event there.
    std::function<void(eng::Collider&)> onEnter;

    void OnTriggerEnter(eng::Collider& c) override {
        events.push_back({true, &c, c.gameObject()->tag()});
        if (onEnter) onEnter(c);
    }
    void OnTriggerExit(eng::Collider& c) override {
        events.push_back({false, &c, c.gameObject()->tag()});
    }
    // Counts enters when given true, exits when given false.
    int Count(bool enter) const {
        int n = 0;
        for (auto& e : events) n += e.enter == enter;
        return n;
    }
    // "+tag" for each enter and "-tag" for each exit, in order.
    std::string Trace() const {
        std::string s;
        // Appended piece by piece: GCC 12's -Wrestrict misreads `"" + std::string&&` at -O2.
        for (auto& e : events) {
            if (!s.empty()) s += ' ';
            s += e.enter ? '+' : '-';
            s += e.tag;
        }
        return s;
    }
};

constexpr float kBallRadius = 0.06f;

struct PhysicsFixture : ::testing::Test {
    eng::Engine engine;
    // Has to stay below the engine: members are initialised in the order they are declared, and
    // this one is made by the engine.
    eng::PhysicsWorld& world = engine.AddSystem<eng::PhysicsWorld>();

    PhysicsFixture() { engine.SetDrawEnabled(false); }

    // One frame of exactly one fixed step.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.Frame(eng::Time::fixedDeltaTime);
    }
    // Rounds to the nearest whole step. A plain cast would turn a quotient of 24.9999 into 24 and
    // lose one.
    void Seconds(float s) { Step(static_cast<int>(s / eng::Time::fixedDeltaTime + 0.5f)); }

    eng::GameObject* Ball(eng::Vec3 at, eng::GameObject* parent = nullptr) {
        eng::GameObject* go = eng::GameObject::Create("Ball", parent);
        // The tag is what a TriggerLog records, so a ball entering a zone shows up as "+Ball".
        go->SetTag("Ball");
        // Set after the parent is given, and as a world position, so `at` means the same place
        // with a parent or without.
        go->transform().SetPosition(at);
        go->AddComponent<eng::Rigidbody>();
        go->AddComponent<eng::CircleCollider>()->radius = kBallRadius;
        return go;
    }
    // A collider-only box: walls, floors, cups, triggers.
    eng::GameObject* Box(eng::Vec3 at, eng::Vec3 size, bool trigger = false,
                         std::string tag = "Untagged") {
        eng::GameObject* go = eng::GameObject::Create("Box");
        go->SetTag(std::move(tag));
        go->transform().SetPosition(at);
        // There is no Rigidbody here; a test that wants a kinematic body adds it to the returned
        // object.
        auto* box = go->AddComponent<eng::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return go;
    }
    // A wide floor whose top is at y = 0.
    eng::GameObject* Floor() { return Box({0, -0.5f}, {20, 1}); }
    static eng::Vec3 Pos(eng::GameObject* go) { return go->transform().position(); }
    static eng::Rigidbody* Body(eng::GameObject* go) { return go->GetComponent<eng::Rigidbody>(); }
    static TriggerLog* Log(eng::GameObject* go) { return go->AddComponent<TriggerLog>(); }
};

}  // namespace physics_test
