/*
 * Computes world position, rotation and scale from local values, and converts points between the
 * two spaces. Local setters clear the stamp, and WorldValues climbs to the root, then recomputes
 * on the way down where a stamp no longer matches. World setters store nothing of their own: they
 * turn the value into a local one through the parent and call the local setter, so a later change
 * of the parent moves this transform too.
 */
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

}  // namespace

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
    const Transform* p = parent();
    // The parent must be brought up to date before its stamp is read. If its stamp goes from 7 to
    // 9, the 7 remembered here no longer matches and this level recomputes as well.
    const World* pw = p ? &p->WorldValues() : nullptr;
    const uint64_t parentStamp = p ? p->stamp_ : 0;
    if (stamp_ != 0 && parentStamp_ == parentStamp) return world_;

    // The operations (and their order) are those of walking the chain from the root, so the
    // cache holds exactly what a walk computes; the "+ 0.0f" of a root is part of that (it
    // turns -0 into +0).
    const Affine local = LocalMatrix();
    World w;
    if (!pw) {
        w.matrix = local;
        w.position = localPosition_;
        w.z = localPosition_.z + 0.0f;
        w.euler = localEuler_;
        w.planarAngle = localPlanarAngle() + 0.0f;
        w.scale = localScale_;
    } else {
        const Affine& pm = pw->matrix;
        w.matrix.a = pm.a * local.a + pm.c * local.b;
        w.matrix.b = pm.b * local.a + pm.d * local.b;
        w.matrix.c = pm.a * local.c + pm.c * local.d;
        w.matrix.d = pm.b * local.c + pm.d * local.d;
        w.matrix.tx = pm.a * local.tx + pm.c * local.ty + pm.tx;
        w.matrix.ty = pm.b * local.tx + pm.d * local.ty + pm.ty;
        w.position = pm.Apply(localPosition_.x, localPosition_.y);
        // Apply covers only x and y; depth is a plain sum, untouched by rotation or scale.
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
    return world_;
}

Vec3 Transform::position() const {
    return WorldValues().position;
}

Transform::Pose Transform::worldPose() const {
    const World& w = WorldValues();
    return {w.position, w.planarAngle, w.scale};
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    const World& w = WorldValues();
    Vec3 out = w.matrix.Apply(local.x, local.y);
    out.z = w.z + local.z;
    return out;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const World& w = WorldValues();
    const Affine& m = w.matrix;
    const float det = m.a * m.d - m.b * m.c;
    // A zero x or y scale in the chain flattens the plane, so there is no inverse and a default
    // Vec3 is returned. SetPosition under such a parent stores that value.
    if (det == 0) return {};
    const float x = world.x - m.tx, y = world.y - m.ty;
    return {(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det, world.z - w.z};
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
