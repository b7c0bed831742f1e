#pragma once

#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace eng {

// An axis-aligned rectangle in the parent's space, in canvas units (y up).
struct UIRect {
    float x = 0, y = 0;  // bottom-left corner
    float width = 0, height = 0;

    Vec3 center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(float px, float py) const {
        return px >= x && px <= x + width && py >= y && py <= y + height;
    }
};

// The layout of a UI element inside its parent's rectangle: anchors (fractions of the parent's
// rectangle, 0..1 from the bottom left), pivot (fraction of the own rectangle), size delta
// (the own size minus the anchors' span) and anchored position (the pivot's offset from the
// anchors' reference point).
//
// The position itself lives in the object's Transform: localPosition is the pivot relative to
// the parent's pivot, in canvas units, so tweens and `ToCanvasPos` placements that write the
// local position and code that writes the anchored position agree. Rotation and scale of the
// Transform turn and scale the rectangle about its pivot. A parent without a RectTransform (or
// the root canvas's own parent) counts as a 0 x 0 rectangle at its origin.
class RectTransform : public Component {
  public:
    Vec3 anchorMin{0.5f, 0.5f};
    Vec3 anchorMax{0.5f, 0.5f};
    Vec3 pivot{0.5f, 0.5f};
    Vec3 sizeDelta{100, 100};

    BC_COMPONENT(RectTransform)
    // Authored: "anchorMin", "anchorMax", "pivot", "sizeDelta" and "anchoredPosition" (which
    // sets the local position through the anchors once the tree is built).
    void Reflect(FieldVisitor& v) override;

    // The own rectangle in the own local space (the pivot at (0, 0)).
    UIRect rect() const;
    Vec3 size() const;
    // The parent's rectangle in the parent's local space (zero for a non-UI parent).
    UIRect parentRect() const;

    Vec3 anchoredPosition() const;
    void SetAnchoredPosition(Vec3 p);
    // Sets the size along the current anchors (the size delta is adjusted).
    void SetSize(Vec3 size);
    // Stretches over the whole parent: anchors (0, 0)-(1, 1), zero offsets, pivot unchanged
    // unless `centerPivot`.
    void Stretch(bool centerPivot = true);

    // Converts a point of this element's local space to the space of `ancestor` (another
    // RectTransform above this one), through every transform in between.
    Vec3 LocalToAncestor(Vec3 local, const GameObject* ancestor) const;

    // Applies an authored anchored position once the template's tree exists.
    void Awake() override;

  private:
    Vec3 AnchorReference() const;
    Vec3 authoredAnchored_;
    bool hasAuthoredAnchored_ = false;
};

}  // namespace eng
