#pragma once

#include <memory>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace eng {

class Collider;
class PhysicsBody;

// A body moved by the simulation (or, when kinematic, by its transform) that carries the
// colliders of its object and of its descendants (up to the next Rigidbody below).
//
// Dynamic: gravity (unless useGravity is off) and contacts move it; after each physics step
// the object's world position and planar angle (Euler z) are set from the body. A script that
// sets the object's own transform teleports the body there at the next step; moving a parent
// does not move it. Kinematic: the body follows its transform's world pose, pushing dynamic
// bodies out of the way; it is not moved by anything.
//
// The body is in the space while the component is active and enabled: deactivating the object
// takes it (and its colliders' shapes) out, activating puts it back where the transform is.
// Those changes, and fields set after AddComponent, take effect at the start of the next
// physics step.
//
// Authored fields:
//   mass         kilograms, > 0 (the moment of inertia follows from the colliders' shapes)
//   useGravity   whether gravity acts on it
//   isKinematic  moved by its transform instead of the simulation
//   drag         linear damping per second (0: none); the velocity falls by e^(-drag * t)
class Rigidbody : public Component {
  public:
    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
    float drag = 0;

    Rigidbody();
    ~Rigidbody() override;

    // World velocity (x, y; z is always 0) and angular velocity (degrees per second, counter-
    // clockwise). Setting them works whether or not the body is in the space.
    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // World position of the body (the transform's after each step).
    Vec3 position() const;

    // Switches between dynamic and kinematic at run time.
    void SetKinematic(bool kinematic);
    void SetMass(float kilograms);

    // Freezing makes a dynamic body in the space fixed ground where it stands: it keeps its
    // colliders (others still rest on it and its triggers still report) but the simulation
    // no longer moves it, steps it or writes its pose back, so it costs next to nothing. Its
    // velocity reads zero. Setting a velocity, deactivating or SetFrozen(false) thaw it; it
    // then falls and collides again from where it stands. Takes effect at once; ignored for a
    // body that is kinematic or not in the space.
    void SetFrozen(bool frozen);
    bool frozen() const;

    // Whether the body is currently part of the simulation.
    bool inSpace() const;
    const std::vector<Collider*>& colliders() const { return colliders_; }

    BC_COMPONENT(Rigidbody)
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // --- Used by the physics layer. ---
    // The body, made on first use (the component must be on an object by then).
    PhysicsBody& body() const;
    // Asks the world to bring the body in line with the component before its next step.
    void RequestSync();
    // Brings the body in or out of the space to match the component's state and fields.
    void Sync();
    void Attach(Collider* collider);
    void Detach(Collider* collider);
    // Mass and moment from `mass` and the attached colliders' shapes.
    void UpdateMass();
    // Called when a script moved or rescaled the object: colliders rebuild their geometry.
    void OnTeleported();

  private:
    mutable std::unique_ptr<PhysicsBody> body_;
    std::vector<Collider*> colliders_;
    bool queued_ = false;
    friend class PhysicsSpace;
};

}  // namespace eng
