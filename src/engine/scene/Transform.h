#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Vec3.h"

namespace eng {

class GameObject;

// Position, Euler rotation (degrees) and scale of a game object, relative to its parent.
//
// The world is planar: x to the right, y up, z towards the viewer only carried along. The
// planar angle of a transform (counter-clockwise degrees in the x-y plane) is its Euler z plus
// its Euler y: a turn about the vertical axis of a side-on object reads on screen as tipping it
// over, which is what the cups do. World rotation and scale are composed per component
// (sums of Euler angles, products of scales); world position goes through the full 2D affine
// chain of the parents.
//
// World values are cached: each transform keeps its world matrix, depth, angles and scale
// with a stamp, and reuses them while its own local values and its parent's stamp are the ones
// they were computed from. A query checks the stamps up the parent chain (a few comparisons per
// level) and recomputes only what changed, with the same arithmetic as a fresh walk, so cached
// and uncached values are bit for bit the same. While no transform anywhere has changed since a
// transform's last check, its cache is used without even that walk: a frame's many queries of
// balls nested a few levels deep cost one comparison each.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    // A transform belongs to one game object; copies would share its cache stamp.
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    const std::shared_ptr<bool>& LifeToken() const;
    Transform* parent() const { return parent_; }

    Vec3 localPosition() const { return localPosition_; }
    Vec3 localEulerAngles() const { return localEuler_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalEulerAngles(Vec3 e);
    void SetLocalScale(Vec3 s);

    Vec3 position() const;
    Vec3 eulerAngles() const;
    Vec3 lossyScale() const;
    void SetPosition(Vec3 world);
    void SetEulerAngles(Vec3 world);

    // The world values a drawing needs, read in one check of the parent chain; each is what
    // the accessor of the same name returns.
    struct Pose {
        Vec3 position;
        float planarAngle = 0;
        Vec3 lossyScale;
    };
    Pose worldPose() const;

    // Planar angle in degrees, local and world.
    float localPlanarAngle() const { return localEuler_.z + localEuler_.y; }
    float planarAngle() const;

    // Converts between this transform's local space and world space (points).
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Counts every change made through the setters of this transform (not of its parents).
    // The physics layer uses it to tell an authored move from its own write-back.
    uint32_t version() const { return version_; }

  private:
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        Vec3 Apply(float x, float y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    };
    // The world values, computed from the local ones and the parent's world values.
    // The matrix is made only when asked for (a child's values, a point conversion): a ball's
    // position needs its parent's matrix, not its own turn.
    struct World {
        Affine matrix;
        bool hasMatrix = false;
        Vec3 position;
        float z = 0;
        Vec3 euler;
        float planarAngle = 0;
        Vec3 scale;
    };
    Affine LocalMatrix() const;
    // Brings the cache up to date (parents first) and returns it.
    const World& WorldValues() const;
    const Affine& WorldMatrix() const;
    void Invalidate();
    // The object was given another parent (GameObject calls it).
    void ParentChanged();

    friend class GameObject;
    GameObject* owner_;
    Transform* parent_ = nullptr;  // the parent object's transform (GameObject keeps it)
    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_ = Vec3::One();
    uint32_t version_ = 0;
    // Cache of WorldValues(): valid while stamp_ is not 0 and parentStamp_ is the current parent's
    // stamp (0 for a root). Stamps are unique over all transforms and computations, so a new
    // parent, even one at a freed parent's address, never matches.
    mutable World world_;
    mutable uint64_t stamp_ = 0;
    mutable uint64_t parentStamp_ = 0;
    // The change count of all transforms when the cache was last checked or computed (0: never).
    mutable uint64_t checkedAt_ = 0;
};

}  // namespace eng
