#pragma once

// The Chipmunk side of the physics folder, seen only by its own files (and by tests and
// benchmarks that look inside): the space with its queues and trigger bookkeeping, and the
// Chipmunk parts of the colliders. Nothing outside the physics folder needs a cp* type.

#include <chipmunk/chipmunk.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

class Rigidbody;
class Transform;

// The shapes a collider has built (not yet or already in the space).
struct Collider::Shapes : std::vector<cpShape*> {};

// Maps points of the collider object's local space to the body's space.
struct Collider::Frame {
    cpBody* body = nullptr;  // the body the shapes go on
    Vec3 origin;             // the body's world position
    float cs = 1, sn = 0;    // cos and sin of minus the body's angle
    const Transform* local = nullptr;
    Vec3 offset;
    float radiusScale = 1;
    cpVect ToBody(Vec3 p) const;
};

// Moment of inertia of a polygon shape about its body's centre.
double PolygonMoment(const cpShape* shape, double mass);

// Owns the Chipmunk space of the PhysicsWorld (see there for what a step does).
class PhysicsSpace {
  public:
    explicit PhysicsSpace(const PhysicsSettings& settings);
    ~PhysicsSpace();
    PhysicsSpace(const PhysicsSpace&) = delete;
    PhysicsSpace& operator=(const PhysicsSpace&) = delete;

    // The space of the current world, or null.
    static PhysicsSpace* Current();

    const PhysicsSettings& settings() const { return settings_; }
    Vec3 gravity() const;
    void SetGravity(Vec3 g);

    void FixedStep(float dt);

    // For tests and benchmarks: the space itself and counts of what is in it.
    cpSpace* handle() const { return space_; }
    size_t BodyCount() const { return dynamic_.size() + kinematic_.size(); }
    size_t ShapeCount() const { return shapeCount_; }
    // Cells of the spatial hash as last sized; 0 while the tree is the broad phase.
    int HashCells() const { return hashCells_; }

    // Components ask for their bodies and shapes to be added or removed; the world does it at
    // the start of the next step and after each round of trigger delivery.
    void QueueSync(Rigidbody* body);
    void QueueSync(Collider* collider);
    void CancelSync(const void* member);

    void AddBody(PhysicsBody& body);
    // Inside ApplyPending the Chipmunk side of a removal waits for FlushRemovals, which takes
    // every waiting body and shape out in one pass (Chipmunk's own removal looks through every
    // contact of the space for each shape, so thousands of balls leaving at once cost time
    // quadratic in their number). Anything that adds to the space or frees a shape or body
    // flushes first, so the space never holds a freed shape and no shape is added twice.
    void RemoveBody(PhysicsBody& body);
    void FlushRemovals();
    // Changes a body between dynamic and kinematic, keeping the lists right.
    void SetBodyKind(PhysicsBody& body, PhysicsBody::Kind kind);
    // Turns a dynamic body in the space into a static one where it stands, or back. A frozen
    // body leaves the list of dynamic bodies (no step work, no write-back) and its shapes move
    // to the static index, which Chipmunk does not reindex or collide against itself. A body
    // that leaves the space frozen stays marked and is thawed before it comes back.
    void SetFrozen(PhysicsBody& body, bool frozen);
    // Frozen bodies in the space.
    size_t FrozenCount() const { return frozenCount_; }
    void AddShape(cpShape* shape);
    void RemoveShape(cpShape* shape);

    static constexpr cpCollisionType kTriggerType = 1;

  private:
    struct TriggerEvent {
        Ref<Collider> trigger;
        Ref<Collider> other;
        bool enter;
    };
    struct PairHash {
        size_t operator()(const std::pair<const Collider*, const Collider*>& p) const {
            return std::hash<const void*>()(p.first) * 31 ^ std::hash<const void*>()(p.second);
        }
    };

    static cpBool TriggerBegin(cpArbiter* arb, cpSpace* space, cpDataPointer data);
    static void TriggerSeparate(cpArbiter* arb, cpSpace* space, cpDataPointer data);
    static void Unlist(std::vector<PhysicsBody*>& list, PhysicsBody& body);
    void ApplyPending();
    // Takes `shapes` and `bodies` out of the space together: the ends of their contacts are
    // reported (as Chipmunk does on removal), then every list is filtered once.
    void RemoveTogether(const std::vector<cpShape*>& shapes, const std::vector<cpBody*>& bodies);
    void DeliverTriggers();
    void Deliver(const TriggerEvent& e);
    void AdoptScene();
    // Chooses the broad phase for the shapes in the space and sizes the hash (see
    // PhysicsSettings).
    void FitBroadPhase();
    void UseTree();

    PhysicsSettings settings_;
    cpSpace* space_ = nullptr;
    std::vector<PhysicsBody*> dynamic_;    // dynamic bodies in the space
    std::vector<PhysicsBody*> kinematic_;  // bodies that follow their transforms
    size_t shapeCount_ = 0;
    size_t frozenCount_ = 0;
    int hashCells_ = 0;
    bool batching_ = false;  // inside ApplyPending: removals wait for FlushRemovals
    std::vector<cpShape*> leavingShapes_;
    std::vector<cpBody*> leavingBodies_;
    std::vector<Rigidbody*> pendingBodies_;
    std::vector<Collider*> pendingColliders_;
    std::vector<TriggerEvent> events_;
    std::vector<TriggerEvent> delivering_;
    std::unordered_set<std::pair<const Collider*, const Collider*>, PairHash> touching_;
};

}  // namespace eng
