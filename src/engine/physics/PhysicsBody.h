#pragma once

#include <chipmunk/chipmunk.h>

#include <cstdint>

#include "engine/core/Vec3.h"

namespace eng {

class Rigidbody;
class Transform;

// One Chipmunk body tied to the transform of a game object; used inside the physics layer.
//
// Dynamic bodies are moved by the simulation and write their pose back to the transform after
// each step; a script that sets the transform in between teleports the body. Only the object's
// own transform is watched: moving a parent does not move a dynamic body.
//
// Following bodies (a kinematic Rigidbody, or the body a Collider makes for an object without
// a Rigidbody) are moved by their transform's world pose, parents included: each step they get
// the velocity that carries them there, so they push what they meet. A following body that was
// made static (a collider that has not moved yet) turns kinematic the first time it moves.
class PhysicsBody {
  public:
    enum class Kind { Dynamic, Kinematic, Static };

    // `rigidbody` is the component that owns a dynamic body (read by its velocity update).
    PhysicsBody(Transform& transform, Kind kind, Rigidbody* rigidbody);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    cpBody* body() const { return body_; }
    Transform& transform() const { return *transform_; }
    Rigidbody* rigidbody() const { return rigidbody_; }
    Kind kind() const { return kind_; }
    bool following() const { return kind_ != Kind::Dynamic; }
    // Changes between dynamic and kinematic (never while the space is stepping).
    void SetKind(Kind kind);

    bool inSpace() const { return inSpace_; }
    // A frozen dynamic body is fixed ground where it stands (see Rigidbody::SetFrozen).
    bool frozen() const { return frozen_; }

    // Puts the body at its transform's world pose and clears the velocity of a follower.
    void Teleport();
    // Before a step: see the class comment. Returns true when a dynamic body's transform was
    // set by a script (its colliders may need new geometry).
    bool PreStep(double dt, double teleportDistance, double teleportAngle);
    // After a step, dynamic bodies only.
    void WriteBack();
    // How far the farthest point of the body's shapes travels in `dt` at its current velocity.
    double Sweep(double dt) const;

  private:
    friend class PhysicsSpace;
    static void UpdateVelocity(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt);

    cpBody* body_;
    Transform* transform_;
    Rigidbody* rigidbody_;
    Kind kind_;
    bool inSpace_ = false;
    bool frozen_ = false;
    int slot_ = -1;                // index in the world's list of its kind
    uint32_t writtenVersion_ = 0;  // transform version after our last write or read
};

}  // namespace eng
