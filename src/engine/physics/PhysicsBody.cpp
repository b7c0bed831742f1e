/*
 * Carries poses between a Transform and its Chipmunk body, both ways. Before a step PreStep reads
 * the transform: a follower gets the velocity that closes the gap within dt, while a dynamic body
 * is teleported only if the transform's version differs from writtenVersion_. PhysicsSpace then
 * uses the followers' Sweep to choose substeps, steps, and calls WriteBack on dynamic bodies.
 * Teleport and WriteBack both record the version, so the class's own writes don't pass for a
 * script's.
 */
#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace eng {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

cpBodyType ToChipmunk(PhysicsBody::Kind kind) {
    switch (kind) {
        case PhysicsBody::Kind::Dynamic:
            return CP_BODY_TYPE_DYNAMIC;
        case PhysicsBody::Kind::Kinematic:
            return CP_BODY_TYPE_KINEMATIC;
        case PhysicsBody::Kind::Static:
            break;
    }
    return CP_BODY_TYPE_STATIC;
}

}  // namespace

PhysicsBody::PhysicsBody(Transform& transform, Kind kind, Rigidbody* rigidbody)
    : transform_(&transform), rigidbody_(rigidbody), kind_(kind) {
    // A dynamic body needs a positive mass and moment from the start; the Rigidbody sets its
    // real ones once its colliders are known.
    body_ = kind == Kind::Dynamic
                ? cpBodyNew(1, 1)
                : (kind == Kind::Kinematic ? cpBodyNewKinematic() : cpBodyNewStatic());
    cpBodySetUserData(body_, this);
    if (kind == Kind::Dynamic) cpBodySetVelocityUpdateFunc(body_, &PhysicsBody::UpdateVelocity);
    Teleport();
}

PhysicsBody::~PhysicsBody() {
    // Chipmunk doesn't take a body out of its space on free, so it must have left the space
    // before.
    cpBodyFree(body_);
}

void PhysicsBody::SetKind(Kind kind) {
    if (kind == kind_) return;
    kind_ = kind;
    // Turning dynamic, Chipmunk sums the mass of the shapes, which carry none of ours: the
    // Rigidbody sets mass and moment again right after.
    cpBodySetType(body_, ToChipmunk(kind));
    if (kind == Kind::Dynamic) {
        // A body created as a follower still has Chipmunk's own velocity function, which knows
        // nothing of drag or useGravity.
        cpBodySetVelocityUpdateFunc(body_, &PhysicsBody::UpdateVelocity);
        // Velocity-driven steps don't update writtenVersion_, so without this the next PreStep
        // could see a stale version and teleport.
        writtenVersion_ = transform_->version();
    }
}

void PhysicsBody::Teleport() {
    const Vec3 p = transform_->position();
    const bool isStatic = kind_ == Kind::Static;
    cpBodySetPosition(body_, cpv(p.x, p.y));
    cpBodySetAngle(body_, transform_->planarAngle() * kDegToRad);
    if (kind_ == Kind::Kinematic) {
        cpBodySetVelocity(body_, cpvzero);
        cpBodySetAngularVelocity(body_, 0);
    }
    // A step doesn't reindex static shapes, so they would go on colliding at the old place.
    if (isStatic && inSpace_) cpSpaceReindexShapesForBody(cpBodyGetSpace(body_), body_);
    writtenVersion_ = transform_->version();
}

bool PhysicsBody::PreStep(double dt, double teleportDistance, double teleportAngle) {
    if (kind_ == Kind::Dynamic) {
        if (transform_->version() == writtenVersion_) return false;
        Teleport();
        return true;
    }
    const Vec3 p = transform_->position();
    const double angle = transform_->planarAngle() * kDegToRad;
    const cpVect at = cpBodyGetPosition(body_);
    const cpVect d = cpv(p.x - at.x, p.y - at.y);
    const double da = angle - cpBodyGetAngle(body_);
    if (d.x == 0 && d.y == 0 && da == 0) {
        if (kind_ == Kind::Kinematic) {
            // Without this the follower would coast on with the velocity of its last move.
            cpBodySetVelocity(body_, cpvzero);
            cpBodySetAngularVelocity(body_, 0);
        }
        return false;
    }
    // A collider that starts to move leaves the static index for good.
    if (kind_ == Kind::Static) SetKind(Kind::Kinematic);
    if (cpvlength(d) > teleportDistance || std::fabs(da) > teleportAngle) {
        Teleport();
    } else {
        // A gap of 0.5 with dt 0.02 gives velocity 25, which covers 0.5 again over one step or its
        // substeps.
        cpBodySetVelocity(body_, cpvmult(d, 1.0 / dt));
        cpBodySetAngularVelocity(body_, da / dt);
    }
    return false;
}

void PhysicsBody::WriteBack() {
    Transform& t = *transform_;
    const cpVect p = cpBodyGetPosition(body_);
    const double angle = cpBodyGetAngle(body_) / kDegToRad;
    const Vec3 local = t.localPosition();
    const Vec3 euler = t.localEulerAngles();
    if (Transform* parent = t.parent()) {
        const Vec3 lp =
            parent->InverseTransformPoint({static_cast<float>(p.x), static_cast<float>(p.y), 0});
        t.SetLocalPosition({lp.x, lp.y, local.z});
        // z takes what the parent's angle and y leave over: world 90, parent 30 and y 180 give 90
        // - 30 - 180 = -120.
        t.SetLocalEulerAngles(
            {euler.x, euler.y, static_cast<float>(angle - parent->planarAngle()) - euler.y});
    } else {
        t.SetLocalPosition({static_cast<float>(p.x), static_cast<float>(p.y), local.z});
        t.SetLocalEulerAngles({euler.x, euler.y, static_cast<float>(angle) - euler.y});
    }
    writtenVersion_ = t.version();
}

double PhysicsBody::Sweep(double dt) const {
    const double speed = cpvlength(cpBodyGetVelocity(body_));
    const double spin = std::fabs(cpBodyGetAngularVelocity(body_));
    if (speed == 0 && spin == 0) return 0;
    struct Reach {
        cpVect centre;
        double radius = 0;
    } reach{cpBodyGetPosition(body_)};
    if (spin > 0)
        cpBodyEachShape(
            body_,
            [](cpBody*, cpShape* shape, void* data) {
                auto* r = static_cast<Reach*>(data);
                const cpBB bb = cpShapeGetBB(shape);
                for (cpVect corner :
                     {cpv(bb.l, bb.b), cpv(bb.r, bb.b), cpv(bb.l, bb.t), cpv(bb.r, bb.t)})
                    r->radius = std::max(r->radius, cpvdist(corner, r->centre));
            },
            &reach);
    // An upper bound, as the box corners reach at least as far out as the shape: speed 10, spin 2,
    // radius 3 and dt 0.02 give (10 + 6) * 0.02 = 0.32.
    return (speed + spin * reach.radius) * dt;
}

void PhysicsBody::UpdateVelocity(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt) {
    const auto* self = static_cast<const PhysicsBody*>(cpBodyGetUserData(body));
    const Rigidbody* rb = self->rigidbody_;
    if (rb) {
        if (!rb->useGravity) gravity = cpvzero;
        if (rb->drag > 0) {
            // Every ball has the same drag and every body of a step the same dt: the factor
            // is computed once per step, not once per body (main thread only).
            static double lastDrag = -1, lastDt = -1, lastFactor = 1;
            if (rb->drag != lastDrag || dt != lastDt) {
                lastDrag = rb->drag;
                lastDt = dt;
                // Exponential, so substeps multiply to the same total as one step: drag 0.5 over
                // 0.02 gives about 0.990, as do two halves of 0.01.
                lastFactor = std::exp(-rb->drag * dt);
            }
            damping *= lastFactor;
        }
    }
    cpBodyUpdateVelocity(body, gravity, damping, dt);
}

}  // namespace eng
