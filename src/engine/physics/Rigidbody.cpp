/*
 * Keeps a Chipmunk body in line with the component's fields and its enabled state. Enabling and
 * disabling only queue a request; Sync later corrects the body's kind, mass and membership in the
 * space. Colliders register through Attach and Detach, so their shapes enter and leave the space
 * with the body and their moments feed UpdateMass. With no current PhysicsSpace, requests are
 * dropped, while mass and velocity are still written to the body.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/assets/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsSpace.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

// Colliders in `go`'s subtree that belong to `rb`: below another Rigidbody they don't.
void CollectColliders(GameObject& go, const Rigidbody* rb, std::vector<Collider*>& out) {
    // All components are checked for another Rigidbody before a collider is taken, so the order of
    // components on the object does not matter; returning here also skips its children.
    for (auto& c : go.components()) {
        if (auto* other = dynamic_cast<Rigidbody*>(c.get()); other && other != rb) return;
    }
    for (auto& c : go.components())
        if (auto* col = dynamic_cast<Collider*>(c.get())) out.push_back(col);
    for (size_t i = 0; i < go.childCount(); ++i) CollectColliders(*go.child(i), rb, out);
}
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    PhysicsSpace* w = PhysicsSpace::Current();
    if (w) w->CancelSync(this);
    // Colliders that outlive us (destroyed later in the same object) must not reach back.
    std::vector<Collider*> attached;
    // With the list emptied first, a Detach made during Abandon finds nothing to erase and cannot
    // disturb the loop below.
    attached.swap(colliders_);
    for (Collider* c : attached) c->Abandon();
    if (body_ && body_->inSpace() && w) w->RemoveBody(*body_);
}

PhysicsBody& Rigidbody::body() const {
    // Const getters such as velocity() can be the first to need the body, hence the mutable
    // pointer and the const_cast. The kind is taken from isKinematic at that moment; later changes
    // arrive through SetKinematic or Sync.
    if (!body_)
        body_ = std::make_unique<PhysicsBody>(
            transform(), isKinematic ? PhysicsBody::Kind::Kinematic : PhysicsBody::Kind::Dynamic,
            const_cast<Rigidbody*>(this));
    return *body_;
}

void Rigidbody::Reflect(FieldVisitor& v) {
    v.Field("mass", mass);
    v.Field("useGravity", useGravity);
    v.Field("isKinematic", isKinematic);
    v.Field("drag", drag);
}

Vec3 Rigidbody::velocity() const {
    const cpVect v = cpBodyGetVelocity(body().body());
    return {static_cast<float>(v.x), static_cast<float>(v.y), 0};
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (frozen()) SetFrozen(false);
    cpBodySetVelocity(body().body(), cpv(v.x, v.y));
}

float Rigidbody::angularVelocity() const {
    return static_cast<float>(cpBodyGetAngularVelocity(body().body()) * kRadToDeg);
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    cpBodySetAngularVelocity(body().body(), degreesPerSecond / kRadToDeg);
}

Vec3 Rigidbody::position() const {
    const cpVect p = cpBodyGetPosition(body().body());
    // The simulation is planar, so depth comes from the transform.
    return {static_cast<float>(p.x), static_cast<float>(p.y), transform().position().z};
}

void Rigidbody::SetFrozen(bool frozen) {
    // Asking to freeze does not create a body: without one there is nothing to freeze.
    if (!body_ || body_->frozen() == frozen) return;
    PhysicsSpace* w = PhysicsSpace::Current();
    if (!w) return;
    w->SetFrozen(*body_, frozen);
    // UpdateMass skips frozen bodies, so a mass set in the meantime reaches the body only here,
    // after the thaw.
    if (!frozen) UpdateMass();
}

bool Rigidbody::frozen() const {
    return body_ && body_->frozen();
}

bool Rigidbody::inSpace() const {
    return body_ && body_->inSpace();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (frozen()) SetFrozen(false);
    // The field has to change together with the body, or the next Sync would see them differ and
    // switch the body back.
    isKinematic = kinematic;
    const auto kind = kinematic ? PhysicsBody::Kind::Kinematic : PhysicsBody::Kind::Dynamic;
    if (PhysicsSpace* w = PhysicsSpace::Current())
        w->SetBodyKind(body(), kind);
    else
        body().SetKind(kind);
    UpdateMass();
}

void Rigidbody::SetMass(float kilograms) {
    mass = kilograms;
    UpdateMass();
}

void Rigidbody::UpdateMass() {
    if (body().kind() != PhysicsBody::Kind::Dynamic || body().frozen()) return;
    // A zero, negative, infinite or NaN mass counts as 1 kg for the body; the field keeps its
    // value.
    const double m = std::isfinite(mass) && mass > 0 ? mass : 1.0;
    // Stays 0 without colliders, and the fallback below then gives a 2 kg body a moment of 0.02.
    // That test is written as !(moment > 0) so that it also catches NaN.
    double moment = 0;
    if (!colliders_.empty()) {
        // The mass is split by number of colliders, not by size: 6 kg over three colliders is 2 kg
        // each.
        const double share = m / static_cast<double>(colliders_.size());
        for (const Collider* c : colliders_) moment += c->Moment(share);
    }
    // A body without shapes (or with points only) still needs a finite, positive moment.
    if (!(moment > 0) || !std::isfinite(moment)) moment = m * 0.01;
    cpBodySetMass(body_->body(), m);
    cpBodySetMoment(body_->body(), moment);
}

void Rigidbody::Awake() {
    body();
    // Colliders enabled before this component existed sit on bodies of their own: move them.
    std::vector<Collider*> mine;
    CollectColliders(*gameObject(), this, mine);
    // Colliders without shapes have nothing to move yet.
    for (Collider* c : mine)
        if (c->attachedRigidbody() != this && !c->shapes().empty()) c->RequestSync();
}

void Rigidbody::OnEnable() {
    RequestSync();
}

void Rigidbody::OnDisable() {
    RequestSync();
}

void Rigidbody::RequestSync() {
    if (PhysicsSpace* w = PhysicsSpace::Current()) w->QueueSync(this);
}

void Rigidbody::Sync() {
    PhysicsSpace* w = PhysicsSpace::Current();
    if (!w) return;
    const bool want = isActiveAndEnabled() && IsAlive();
    PhysicsBody& b = body();
    // A body that left the space frozen comes back as the dynamic body it was.
    if (want && !b.inSpace() && b.frozen()) w->SetFrozen(b, false);
    // Fields may have been set since the component was added.
    if (isKinematic != (b.kind() == PhysicsBody::Kind::Kinematic)) SetKinematic(isKinematic);
    if (!b.following()) UpdateMass();
    if (want && !b.inSpace()) {
        // Going in, the pose is set first, then the body is added, then its shapes; going out, the
        // shapes leave before the body they are attached to.
        b.Teleport();
        w->AddBody(b);
        for (Collider* c : colliders_) c->AddShapes();
    } else if (!want && b.inSpace()) {
        for (Collider* c : colliders_) c->RemoveShapes();
        w->RemoveBody(b);
    }
}

void Rigidbody::Attach(Collider* collider) {
    // A collider listed twice would take two shares of the mass, so repeated calls are ignored.
    if (std::find(colliders_.begin(), colliders_.end(), collider) == colliders_.end())
        colliders_.push_back(collider);
}

void Rigidbody::Detach(Collider* collider) {
    std::erase(colliders_, collider);
}

// Looping by index and rereading the size keeps this valid if a refresh changes colliders_.
void Rigidbody::OnTeleported() {
    // Collider geometry carries the scale; rebuild only what a rescale made stale.
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->RefreshIfRescaled();
}

}  // namespace eng
