#pragma once

#include <memory>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace eng {

class PhysicsBody;
class Rigidbody;
class Transform;

// Base of the physics shapes of an object. Sizes are in the object's local units; the world
// transform's scale applies (a circle's radius scales by the larger of |x| and |y| scale).
//
// Where the shapes go: onto the body of the nearest Rigidbody found on the object or up its
// parents; without one, onto a body of the collider's own that follows the object's world
// transform (static until the object first moves, kinematic from then on, so moved cups and
// gates push balls). Geometry is taken from the transforms when the collider is enabled and
// again when its Rigidbody's object is moved or rescaled by a script; call Refresh() after
// changing fields or the pose of a child collider relative to its Rigidbody at run time.
//
// The shapes are in the space while the collider is active and enabled: SetEnabled(false) or
// deactivating the object takes them out, enabling puts them back. Like every change to the
// space, that happens at the start of the next physics step (or right after the trigger
// delivery of the current one), never inside a step or a trigger callback; fields set right
// after AddComponent therefore still count.
//
// Authored fields:
//   isTrigger    a trigger volume (sensor): reports enter and exit, pushes nothing
//   friction     Coulomb friction; Chipmunk multiplies the values of the two colliders
//   bounciness   elasticity 0..1; also multiplied (a ball bounces off a wall only if both are
//                above 0)
//   offset       moves the shape in the object's local space
class Collider : public Component {
  public:
    bool isTrigger = false;
    float friction = 0.7f;
    float bounciness = 0;
    Vec3 offset;

    Collider();
    ~Collider() override;

    // The Rigidbody the shapes ride on, or null when the collider has its own body.
    Rigidbody* attachedRigidbody() const { return rigidbody_; }
    // Whether its shapes are currently part of the simulation.
    bool inSpace() const { return inSpace_; }
    // Rebuilds the shapes from the current fields and transforms at the next physics step
    // (call it after changing fields of a collider that is already enabled).
    void Refresh();

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // The Chipmunk parts, defined in the physics folder's PhysicsSpace.h.
    struct Shapes;
    struct Frame;
    // The shapes as last built (empty while there are none).
    const Shapes& shapes() const { return *shapes_; }

    // --- Used by the physics layer. ---
    // Asks the world to bring the shapes in line with the component before its next step.
    void RequestSync();
    // Builds, attaches and adds the shapes, or takes them out, to match the component's state.
    void Sync();
    // Puts the built shapes into the space or takes them out (the body follows the same way).
    void AddShapes();
    void RemoveShapes();
    // Moment of inertia of the shapes for `mass`, about the body; 0 when none are built.
    double Moment(double mass) const;
    // Takes the shapes out of the space and frees them, and lets go of the body.
    void Abandon();
    // Rebuilds the shapes if the object's scale changed since they were built.
    void RefreshIfRescaled();

  protected:
    // Makes the shapes on the frame's body (not yet in a space); the base sets the common
    // properties.
    virtual void BuildShapes(const Frame& frame, Shapes& out) = 0;
    // Moment of inertia of the built shapes for `mass` about the body's centre.
    virtual double ShapeMoment(double mass) const = 0;

  private:
    Rigidbody* FindRigidbody() const;
    void Build();
    void FreeShapes();

    std::unique_ptr<Shapes> shapes_;
    Rigidbody* rigidbody_ = nullptr;
    std::unique_ptr<PhysicsBody> ownBody_;
    Vec3 builtScale_;
    bool inSpace_ = false;
    bool queued_ = false;
    bool stale_ = false;
    friend class PhysicsSpace;
};

}  // namespace eng
