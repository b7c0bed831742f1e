/*
 * Keeps a collider's Chipmunk shapes in line with its component state. Enabling, disabling and
 * Refresh queue a request with the physics space; Sync then drops outdated shapes through Abandon
 * and makes new ones through Build, on the nearest live Rigidbody's body or on one of its own. The
 * collider holds either rigidbody_ or ownBody_, and Abandon lets go of both.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <numbers>

#include "engine/assets/FieldVisitor.h"
#include "engine/physics/PhysicsSpace.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace eng {

cpVect Collider::Frame::ToBody(Vec3 p) const {
    const Vec3 w = local->TransformPoint(p + offset) - origin;
    // cs and sn belong to the negated body angle, which undoes the body's turn: at 90 degrees a
    // world offset of (0, 1) becomes (1, 0).
    return cpv(cs * w.x - sn * w.y, sn * w.x + cs * w.y);
}

Collider::Collider() : shapes_(std::make_unique<Shapes>()) {}

double Collider::Moment(double mass) const {
    return shapes_->empty() ? 0 : ShapeMoment(mass);
}

Collider::~Collider() {
    // A request still queued would refer to a destroyed collider.
    if (PhysicsSpace* w = PhysicsSpace::Current()) w->CancelSync(this);
    Abandon();
}

void Collider::Reflect(FieldVisitor& v) {
    v.Field("isTrigger", isTrigger);
    v.Field("friction", friction);
    v.Field("bounciness", bounciness);
    v.Field("offset", offset);
}

void Collider::OnEnable() {
    RequestSync();
}

void Collider::OnDisable() {
    RequestSync();
}

void Collider::RequestSync() {
    if (PhysicsSpace* w = PhysicsSpace::Current()) w->QueueSync(this);
}

void Collider::Refresh() {
    // Gets Sync past its early return when neither the state nor the Rigidbody has changed.
    stale_ = true;
    RequestSync();
}

void Collider::RefreshIfRescaled() {
    if (shapes_->empty() || transform().lossyScale() == builtScale_) return;
    Abandon();
    Sync();
}

Rigidbody* Collider::FindRigidbody() const {
    // A Rigidbody being destroyed is passed over, so the shapes go to the next one up.
    for (GameObject* at = gameObject(); at; at = at->parent())
        if (auto* rb = at->GetComponent<Rigidbody>(); rb && rb->IsAlive()) return rb;
    return nullptr;
}

void Collider::Sync() {
    PhysicsSpace* w = PhysicsSpace::Current();
    if (!w) return;
    const bool want = isActiveAndEnabled() && IsAlive();
    Rigidbody* home = want ? FindRigidbody() : nullptr;
    if (!shapes_->empty()) {
        if (want && home == rigidbody_ && !stale_) return;
        Abandon();
    }
    stale_ = false;
    if (!want) return;
    if (home) {
        // Set before Build, which picks the body from it. The mass update comes last because
        // Moment is 0 until shapes exist.
        rigidbody_ = home;
        home->Attach(this);
        Build();
        if (home->inSpace()) AddShapes();
        home->UpdateMass();
    } else {
        ownBody_ = std::make_unique<PhysicsBody>(transform(), PhysicsBody::Kind::Static, nullptr);
        Build();
        w->AddBody(*ownBody_);
        AddShapes();
    }
}

void Collider::Build() {
    const Transform& home = rigidbody_ ? rigidbody_->transform() : transform();
    Frame f;
    f.origin = home.position();
    const double angle = -home.planarAngle() * std::numbers::pi / 180.0;
    f.cs = static_cast<float>(std::cos(angle));
    f.sn = static_cast<float>(std::sin(angle));
    f.local = &transform();
    f.offset = offset;
    builtScale_ = transform().lossyScale();
    // Scale (2, -3) gives 3, so a radius of 0.5 becomes 1.5.
    f.radiusScale = std::max(std::fabs(builtScale_.x), std::fabs(builtScale_.y));
    f.body = rigidbody_ ? rigidbody_->body().body() : ownBody_->body();
    BuildShapes(f, *shapes_);
    for (cpShape* s : *shapes_) {
        cpShapeSetSensor(s, isTrigger);
        cpShapeSetCollisionType(s, isTrigger ? PhysicsSpace::kTriggerType : 0);
        cpShapeSetFriction(s, friction);
        cpShapeSetElasticity(s, bounciness);
        // Leads from a Chipmunk shape back to its collider.
        cpShapeSetUserData(s, this);
    }
}

void Collider::AddShapes() {
    if (inSpace_ || shapes_->empty()) return;
    PhysicsSpace* w = PhysicsSpace::Current();
    if (!w) return;
    for (cpShape* s : *shapes_) w->AddShape(s);
    inSpace_ = true;
}

void Collider::RemoveShapes() {
    if (!inSpace_) return;
    inSpace_ = false;
    PhysicsSpace* w = PhysicsSpace::Current();
    for (cpShape* s : *shapes_) w->RemoveShape(s);
}

void Collider::FreeShapes() {
    for (cpShape* s : *shapes_) cpShapeFree(s);
    shapes_->clear();
}

void Collider::Abandon() {
    // Shapes must leave the space before they are freed, and both steps come before the body goes.
    // With nothing built or attached this does nothing, so repeated calls are harmless.
    RemoveShapes();
    FreeShapes();
    if (Rigidbody* rb = rigidbody_) {
        rigidbody_ = nullptr;
        rb->Detach(this);
        if (rb->IsAlive()) rb->UpdateMass();
    }
    if (ownBody_) {
        if (ownBody_->inSpace()) PhysicsSpace::Current()->RemoveBody(*ownBody_);
        ownBody_.reset();
    }
}

}  // namespace eng
