/*
 * Forwards the simulation calls to the PhysicsSpace it owns and publishes the living world through
 * one global pointer, which is null before construction and after destruction.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/PhysicsSpace.h"

namespace eng {

namespace {

PhysicsWorld* g_world = nullptr;

}  // namespace

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : space_(std::make_unique<PhysicsSpace>(settings)) {
    // Runs after space_ is built, so Current() does not return this world while the PhysicsSpace
    // constructor is still running.
    g_world = this;
}

PhysicsWorld::~PhysicsWorld() {
    // Members are destroyed after this body, so Current() is already null while space_ is torn
    // down.
    g_world = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return g_world;
}

const PhysicsSettings& PhysicsWorld::settings() const {
    return space_->settings();
}

Vec3 PhysicsWorld::gravity() const {
    return space_->gravity();
}

void PhysicsWorld::SetGravity(Vec3 g) {
    space_->SetGravity(g);
}

void PhysicsWorld::FixedStep(float dt) {
    space_->FixedStep(dt);
}

size_t PhysicsWorld::BodyCount() const {
    return space_->BodyCount();
}

size_t PhysicsWorld::ShapeCount() const {
    return space_->ShapeCount();
}

int PhysicsWorld::HashCells() const {
    return space_->HashCells();
}

}  // namespace eng
