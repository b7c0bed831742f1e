#include "engine/scene/Transform.h"

#include <numbers>

#include "engine/scene/GameObject.h"

namespace eng {

const std::shared_ptr<bool>& Transform::LifeToken() const {
    return owner_->LifeToken();
}

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    ++version_;
}

void Transform::SetLocalEulerAngles(Vec3 e) {
    localEuler_ = e;
    ++version_;
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    ++version_;
}

Transform::Affine Transform::LocalMatrix() const {
    const float rad = localPlanarAngle() * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    Affine m;
    m.a = cs * localScale_.x;
    m.b = sn * localScale_.x;
    m.c = -sn * localScale_.y;
    m.d = cs * localScale_.y;
    m.tx = localPosition_.x;
    m.ty = localPosition_.y;
    return m;
}

Transform::Affine Transform::WorldMatrix() const {
    Affine local = LocalMatrix();
    const Transform* p = parent();
    if (!p) return local;
    const Affine pm = p->WorldMatrix();
    Affine w;
    w.a = pm.a * local.a + pm.c * local.b;
    w.b = pm.b * local.a + pm.d * local.b;
    w.c = pm.a * local.c + pm.c * local.d;
    w.d = pm.b * local.c + pm.d * local.d;
    w.tx = pm.a * local.tx + pm.c * local.ty + pm.tx;
    w.ty = pm.b * local.tx + pm.d * local.ty + pm.ty;
    return w;
}

float Transform::WorldZ() const {
    const Transform* p = parent();
    return localPosition_.z + (p ? p->WorldZ() : 0.0f);
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    if (!p) return localPosition_;
    Vec3 w = p->TransformPoint(localPosition_);
    return w;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    const Affine m = WorldMatrix();
    Vec3 w = m.Apply(local.x, local.y);
    w.z = WorldZ() + local.z;
    return w;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Affine m = WorldMatrix();
    const float det = m.a * m.d - m.b * m.c;
    if (det == 0) return {};
    const float x = world.x - m.tx, y = world.y - m.ty;
    return {(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det, world.z - WorldZ()};
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Vec3 Transform::eulerAngles() const {
    const Transform* p = parent();
    return p ? p->eulerAngles() + localEuler_ : localEuler_;
}

void Transform::SetEulerAngles(Vec3 world) {
    const Transform* p = parent();
    SetLocalEulerAngles(p ? world - p->eulerAngles() : world);
}

float Transform::planarAngle() const {
    const Transform* p = parent();
    return localPlanarAngle() + (p ? p->planarAngle() : 0.0f);
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p) return localScale_;
    const Vec3 ps = p->lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

}  // namespace eng
