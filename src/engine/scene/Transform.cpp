#include "engine/scene/Transform.h"

#include <numbers>

#include "engine/scene/GameObject.h"

namespace eng {

// The transform is a member of its game object, so the object's token covers both lifetimes.
const std::shared_ptr<bool>& Transform::LifeToken() const {
    return owner_->LifeToken();
}

namespace {

// Source of cache stamps; 0 means "not computed". The scene is only touched from one thread.
uint64_t g_lastStamp = 0;
// Counts changes to any transform's local values or parent; starts above every checkedAt_ of 0.
uint64_t g_changes = 1;

}  // namespace

void Transform::Invalidate() {
    stamp_ = 0;
    ++g_changes;
}

void Transform::ParentChanged() {
    ++g_changes;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    ++version_;
    Invalidate();
}

void Transform::SetLocalEulerAngles(Vec3 e) {
    localEuler_ = e;
    ++version_;
    Invalidate();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    ++version_;
    Invalidate();
}

// Scales first, then rotates, then translates. At 90 degrees with scale (2, 1), a is 0 and b is 2,
// so the local point (1, 0) lands 2 above the local position.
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

const Transform::World& Transform::WorldValues() const {
    // Nothing has moved or been re-parented since the last check: neither has any parent.
    if (checkedAt_ == g_changes) return world_;
    const Transform* p = parent();
    const World* pw = p ? &p->WorldValues() : nullptr;
    const uint64_t parentStamp = p ? p->stamp_ : 0;
    if (stamp_ != 0 && parentStamp_ == parentStamp) {
        checkedAt_ = g_changes;
        return world_;
    }

    // The operations (and their order) are those of walking the chain from the root, so the
    // cache holds exactly what a walk computes; the "+ 0.0f" of a root is part of that (it
    // turns -0 into +0).
    World w;
    if (!pw) {
        w.position = localPosition_;
        w.z = localPosition_.z + 0.0f;
        w.euler = localEuler_;
        w.planarAngle = localPlanarAngle() + 0.0f;
        w.scale = localScale_;
    } else {
        w.position = p->WorldMatrix().Apply(localPosition_.x, localPosition_.y);
        w.position.z = pw->z + localPosition_.z;
        w.z = localPosition_.z + pw->z;
        w.euler = pw->euler + localEuler_;
        w.planarAngle = localPlanarAngle() + pw->planarAngle;
        const Vec3 ps = pw->scale;
        w.scale = {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
    }
    world_ = w;
    stamp_ = ++g_lastStamp;
    parentStamp_ = parentStamp;
    checkedAt_ = g_changes;
    return world_;
}

const Transform::Affine& Transform::WorldMatrix() const {
    const World& w = WorldValues();
    if (w.hasMatrix) return w.matrix;
    // The parent's matrix is the one the values above were computed with: they were checked
    // against its stamp, and making a matrix changes no stamp.
    const Affine local = LocalMatrix();
    Affine& m = world_.matrix;
    if (const Transform* p = parent()) {
        const Affine& pm = p->WorldMatrix();
        m.a = pm.a * local.a + pm.c * local.b;
        m.b = pm.b * local.a + pm.d * local.b;
        m.c = pm.a * local.c + pm.c * local.d;
        m.d = pm.b * local.c + pm.d * local.d;
        m.tx = pm.a * local.tx + pm.c * local.ty + pm.tx;
        m.ty = pm.b * local.tx + pm.d * local.ty + pm.ty;
    } else {
        m = local;
    }
    world_.hasMatrix = true;
    return m;
}

Vec3 Transform::position() const {
    return WorldValues().position;
}

Transform::Pose Transform::worldPose() const {
    const World& w = WorldValues();
    return {w.position, w.planarAngle, w.scale};
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    const Affine& m = WorldMatrix();
    Vec3 out = m.Apply(local.x, local.y);
    out.z = world_.z + local.z;
    return out;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Affine& m = WorldMatrix();
    const float det = m.a * m.d - m.b * m.c;
    if (det == 0) return {};
    const float x = world.x - m.tx, y = world.y - m.ty;
    return {(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det, world.z - world_.z};
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Vec3 Transform::eulerAngles() const {
    return WorldValues().euler;
}

void Transform::SetEulerAngles(Vec3 world) {
    const Transform* p = parent();
    // World angles are sums, so subtraction undoes them: world 90 under a parent at 30 gives local
    // 60.
    SetLocalEulerAngles(p ? world - p->eulerAngles() : world);
}

float Transform::planarAngle() const {
    return WorldValues().planarAngle;
}

Vec3 Transform::lossyScale() const {
    return WorldValues().scale;
}

}  // namespace eng
