/*
 * Lays out a rectangle from its parent's rectangle, its anchors and its pivot. Sizes are not
 * stored: each query climbs through the parents' rectangles. The stored position is the
 * transform's local one, and the anchored position is converted to and from it through
 * AnchorReference, so that conversion depends on the current parent size, anchors and pivot.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <numbers>

#include "engine/assets/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

void RectTransform::Reflect(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("sizeDelta", sizeDelta);
    if (v.Loading()) {
        // Loading or copying: applied in Awake, once every rectangle of the tree has its size.
        Vec3 a{std::nanf(""), 0};
        v.Field("anchoredPosition", a);
        if (!std::isnan(a.x)) {
            authoredAnchored_ = a;
            hasAuthoredAnchored_ = true;
        }
        return;
    }
    // An element that has never been active still holds its authored place.
    Vec3 a = hasAuthoredAnchored_ ? authoredAnchored_ : anchoredPosition();
    v.Field("anchoredPosition", a);
}

void RectTransform::Awake() {
    if (!hasAuthoredAnchored_) return;
    // The authored place is applied once; a later Awake must not undo movement made since.
    hasAuthoredAnchored_ = false;
    SetAnchoredPosition(authoredAnchored_);
}

UIRect RectTransform::parentRect() const {
    GameObject* parent = gameObject()->parent();
    if (!parent) return {};
    if (auto* r = parent->GetComponent<RectTransform>()) return r->rect();
    return {};
}

Vec3 RectTransform::size() const {
    const UIRect p = parentRect();
    // With anchors 0 and 1 in a parent 1080 wide, a sizeDelta of -40 gives 1040. With equal
    // anchors the size is sizeDelta alone.
    return {p.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            p.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

UIRect RectTransform::rect() const {
    const Vec3 s = size();
    // The pivot is the local origin: a width of 200 with pivot 0.5 runs from -100 to 100.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec3 RectTransform::AnchorReference() const {
    const UIRect p = parentRect();
    return {p.x + p.width * Lerp(anchorMin.x, anchorMax.x, pivot.x),
            p.y + p.height * Lerp(anchorMin.y, anchorMax.y, pivot.y)};
}

Vec3 RectTransform::anchoredPosition() const {
    const Vec3 local = transform().localPosition();
    const Vec3 ref = AnchorReference();
    return {local.x - ref.x, local.y - ref.y};
}

void RectTransform::SetAnchoredPosition(Vec3 p) {
    const Vec3 ref = AnchorReference();
    const Vec3 local = transform().localPosition();
    transform().SetLocalPosition({ref.x + p.x, ref.y + p.y, local.z});
}

void RectTransform::SetSize(Vec3 s) {
    const UIRect p = parentRect();
    // The inverse of size(), holding for the parent's present size; if the anchors are apart, a
    // later parent resize changes the result.
    sizeDelta = {s.x - p.width * (anchorMax.x - anchorMin.x),
                 s.y - p.height * (anchorMax.y - anchorMin.y)};
}

void RectTransform::Stretch(bool centerPivot) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    if (centerPivot) pivot = {0.5f, 0.5f};
    sizeDelta = {0, 0};
    // Comes last because the reference point depends on the anchors and pivot set above.
    SetAnchoredPosition({0, 0});
}

Vec3 RectTransform::LocalToAncestor(Vec3 local, const GameObject* ancestor) const {
    Vec3 p{local.x, local.y};
    // Each level scales, then rotates, then moves, giving a point in the parent's space. The
    // ancestor's own transform is left out; a null ancestor, or one not above this object, takes
    // the walk through the root.
    for (const GameObject* at = gameObject(); at && at != ancestor; at = at->parent()) {
        const Transform& t = at->transform();
        const Vec3 s = t.localScale();
        const float a = t.localPlanarAngle() * std::numbers::pi_v<float> / 180;
        const float x = p.x * s.x, y = p.y * s.y;
        const float c = std::cos(a), sn = std::sin(a);
        const Vec3 o = t.localPosition();
        p = {x * c - y * sn + o.x, x * sn + y * c + o.y};
    }
    return p;
}

}  // namespace eng
