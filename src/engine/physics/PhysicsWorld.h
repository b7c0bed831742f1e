#pragma once

#include <cmath>
#include <cstddef>
#include <memory>

#include "engine/core/Vec3.h"
#include "engine/scene/EngineSystem.h"

namespace eng {

class PhysicsSpace;

// Tuning of the simulation, kept in one place. The defaults are chosen for balls of about
// 0.06 world units in radius falling and piling up in cups a few units wide.
struct PhysicsSettings {
    Vec3 gravity{0, -9.81f, 0};
    // Solver iterations per step. Chipmunk's default; piles of a few thousand balls hold their
    // shape with it, and every extra iteration costs about a tenth of a step.
    int iterations = 10;
    // Overlap allowed before contacts push apart. Chipmunk's default 0.1 is larger than a
    // ball; a few percent of a ball's radius keeps resting balls from jittering.
    double collisionSlop = 0.004;
    // Bodies never sleep: a ball at rest must keep its real speed for the rest check, and piles
    // that touch moving cups could never sleep anyway. INFINITY disables sleeping.
    double sleepTimeThreshold = INFINITY;
    // Broad phase: a spatial hash suits many equal circles (see bench/PhysicsBench.cpp);
    // the cell is about a ball's diameter. Chipmunk clears the whole table on every step, so
    // the table follows the shapes in the space: between hashCellsPerShape and four times as
    // many cells per shape, never fewer than hashMinCells (a fixed table of 20000 cells cost
    // 9 us a step with no ball at all, most of a headless level; see bench/LevelBench.cpp).
    // Of 2, 4, 8 and 16 cells per shape, 8 stepped 500 to 5000 balls fastest
    // (bench/PhysicsBench.cpp); fewer cells put more balls in one cell, more spread the table
    // beyond the cache.
    //
    // With few shapes Chipmunk's bounding-box tree is faster (a level's long walls and cups
    // cover many cells of a hash): the world uses the tree until the shapes reach
    // hashAboveShapes and goes back to it when they fall below half that. Level 1 played
    // headless runs about 1.15 times as fast with the tree (bench/LevelBench.cpp); from about
    // 500 piled balls on the hash catches up, and at 2000 it is 1.2 times as fast.
    // spatialHash false keeps the tree throughout.
    bool spatialHash = true;
    int hashAboveShapes = 600;
    double hashCellSize = 0.15;
    int hashCellsPerShape = 8;
    int hashMinCells = 256;
    // A kinematic body that would have to move further than this in one step (or turn by more
    // than kTeleportAngle radians) is placed directly instead of swept: that is a teleport,
    // not a motion that should push anything.
    double teleportDistance = 1.0;
    double teleportAngle = 1.0;
    // Chipmunk has no continuous collision: a kinematic body whose fastest point moves further
    // than a ball's radius in one step can step over the ball. When one would sweep further
    // than kinematicSweepStep, the step is split into equal substeps that each move it at most
    // that far (at most maxSubsteps of them; faster motions get longer substeps).
    double kinematicSweepStep = 0.04;
    int maxSubsteps = 8;
};

// The physics system: owns the Chipmunk space, keeps bodies and transforms in step and
// delivers trigger events. Added by the program: engine.AddSystem<eng::PhysicsWorld>().
//
// One fixed step (FixedStep, after the components' FixedUpdate):
//  1. kinematic bodies get the velocity that carries them to their transform's pose in this
//     step (so they push balls rather than pass through them); dynamic bodies whose transform
//     was set by a script since the last step are teleported there;
//  2. the space is stepped (in substeps while a kinematic body moves fast, see
//     PhysicsSettings::kinematicSweepStep);
//  3. dynamic bodies write their position and planar angle back to their transforms;
//  4. trigger enter/exit events collected so far are delivered, trigger first, then the other
//     object.
// Bodies and shapes are never added or removed inside a step or a callback: components queue
// the change (enable, disable, activate, deactivate, Refresh) and the world applies the queue
// at the start of each step and after each round of trigger delivery (exits caused by
// removals that handlers asked for are delivered in the same step, after the rest).
//
// Trigger events: reported when a trigger collider (sensor) and a non-trigger collider begin
// or stop touching, if at least one of their bodies is dynamic. The trigger's object gets
// OnTriggerEnter/Exit with the other collider, the other object with the trigger collider.
// A collider that is disabled or deactivated while touching a trigger produces an exit; an
// enter is skipped if either collider is no longer active by the time it would be delivered,
// and an exit is delivered only after its enter was. Nothing is delivered about a collider
// that has been destroyed.
//
// At most one world exists at a time. Colliders and rigidbodies enabled while there is none
// stay inert; the world picks them up when it is created.
class PhysicsWorld final : public EngineSystem {
  public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current engine, or null.
    static PhysicsWorld* Current();

    const PhysicsSettings& settings() const;
    Vec3 gravity() const;
    void SetGravity(Vec3 g);

    void FixedStep(float dt) override;

    // Counts of what is in the space.
    size_t BodyCount() const;
    size_t ShapeCount() const;
    // Cells of the spatial hash as last sized; 0 while the tree is the broad phase.
    int HashCells() const;

    // The Chipmunk side, declared in the physics folder's own PhysicsSpace.h: for the physics
    // components, and for tests and benchmarks that look inside.
    PhysicsSpace& space() const { return *space_; }

  private:
    std::unique_ptr<PhysicsSpace> space_;
};

}  // namespace eng
