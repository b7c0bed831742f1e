/*
 * Turns drawing in an element's local space into renderer calls in output pixels. Begin sets the
 * element's transform and alpha, which stay in force for the draws that follow until the next
 * Begin. Points go from local to canvas space through UIAffine, then to the output through the
 * viewport's offset and scale, where y flips. Clip rectangles form a stack in output pixels with
 * the viewport at the bottom.
 */
#include "engine/ui/UIPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"

namespace eng {

// Composes this transform with the child's move, turn and scale. Under an identity parent, a 90
// degree turn with scale (2, 1) gives axisX (0, 2) and axisY (-1, 0).
UIAffine UIAffine::Child(const Transform& t) const {
    const Vec3 s = t.localScale();
    const float a = t.localPlanarAngle() * std::numbers::pi_v<float> / 180;
    const float c = std::cos(a), sn = std::sin(a);
    const Vec3 p = t.localPosition();
    UIAffine r;
    r.origin = Apply(p);
    // Local x (1, 0) of the child is (c, sn) * s.x in the parent, y is (-sn, c) * s.y.
    r.axisX = {(axisX.x * c + axisY.x * sn) * s.x, (axisX.y * c + axisY.y * sn) * s.x};
    r.axisY = {(-axisX.x * sn + axisY.x * c) * s.y, (-axisX.y * sn + axisY.y * c) * s.y};
    return r;
}

bool UIAffine::Inverse(Vec3 canvas, Vec3& local) const {
    const float det = axisX.x * axisY.y - axisY.x * axisX.y;
    // An element scaled to zero on an axis has no inverse; `local` is then left as it was.
    // Otherwise this is Cramer's rule: axes (2, 0) and (0, 4) with origin (10, 0) take canvas (14,
    // 8) to local (2, 2).
    if (std::fabs(det) < 1e-12f) return false;
    const float dx = canvas.x - origin.x, dy = canvas.y - origin.y;
    local = {(dx * axisY.y - axisY.x * dy) / det, (axisX.x * dy - dx * axisX.y) / det};
    return true;
}

UIPainter::UIPainter(Renderer& renderer, Viewport viewport)
    : renderer_(renderer), viewport_(viewport) {
    scale_ = viewport.w / Canvas::kReferenceWidth;
    // This bottom entry keeps drawing inside the viewport, and PopClip leaves it in place so that
    // clips_.back() stays valid.
    clips_.push_back({viewport.x, viewport.y, viewport.w, viewport.h});
    ApplyClip();
}

Vec2 UIPainter::CanvasToOutput(Vec3 c) const {
    // The canvas has its origin in the centre with y up, so canvas x 0 lands at viewport x plus
    // half its width. OutputToCanvas must stay the exact reverse.
    return {viewport_.x + (c.x + Canvas::kReferenceWidth / 2) * scale_,
            viewport_.y + (Canvas::kReferenceHeight / 2 - c.y) * scale_};
}

Vec3 UIPainter::OutputToCanvas(Vec2 o) const {
    return {(o.x - viewport_.x) / scale_ - Canvas::kReferenceWidth / 2,
            Canvas::kReferenceHeight / 2 - (o.y - viewport_.y) / scale_};
}

void UIPainter::Begin(const UIAffine& toCanvas, float alpha) {
    toCanvas_ = toCanvas;
    alpha_ = alpha;
}

Vec2 UIPainter::ToOutput(Vec3 local) const {
    return CanvasToOutput(toCanvas_.Apply(local));
}

void UIPainter::FillRect(const UIRect& r, Color color, float cornerRadius) {
    color.a *= alpha_;
    if (color.a <= 0 || r.width <= 0 || r.height <= 0) return;
    // Half the shorter side is the largest radius that fits: 100 x 40 with radius 50 gets 20 and
    // becomes a pill.
    const float radius = std::min({cornerRadius, r.width / 2, r.height / 2});
    std::vector<Vec2> points;
    if (radius <= 0) {
        points = {ToOutput({r.x, r.y}), ToOutput({r.x + r.width, r.y}),
                  ToOutput({r.x + r.width, r.y + r.height}), ToOutput({r.x, r.y + r.height})};
    } else {
        // Quarter arcs at the corners, fine enough for the size they have on screen.
        const int steps = std::clamp(static_cast<int>(radius * scale_ / 3), 3, 16);
        // The centres run counter-clockwise from the bottom right, in step with `start`, which
        // begins at -90 degrees and gains 90 per corner. Changing one order without the other
        // would make the outline cross itself.
        const Vec3 centers[4] = {{r.x + r.width - radius, r.y + radius},
                                 {r.x + r.width - radius, r.y + r.height - radius},
                                 {r.x + radius, r.y + r.height - radius},
                                 {r.x + radius, r.y + radius}};
        for (int corner = 0; corner < 4; ++corner) {
            const float start =
                -std::numbers::pi_v<float> / 2 + corner * std::numbers::pi_v<float> / 2;
            for (int i = 0; i <= steps; ++i) {
                const float a = start + (std::numbers::pi_v<float> / 2) * i / steps;
                points.push_back(ToOutput({centers[corner].x + std::cos(a) * radius,
                                           centers[corner].y + std::sin(a) * radius}));
            }
        }
    }
    // Arcs that meet (a pill, a disc) repeat points; a zero-length edge would spike the
    // polygon's smoothed rim.
    std::vector<Vec2> distinct;
    distinct.reserve(points.size());
    auto same = [](Vec2 a, Vec2 b) {
        return std::fabs(a.x - b.x) < 0.05f && std::fabs(a.y - b.y) < 0.05f;
    };
    // Only neighbours are compared, then the last point against the first, as the outline is
    // closed. In the 100 x 40 pill, the first arc ends where the second begins, so one of the two
    // points goes.
    for (const Vec2& p : points)
        if (distinct.empty() || !same(distinct.back(), p)) distinct.push_back(p);
    while (distinct.size() > 3 && same(distinct.front(), distinct.back())) distinct.pop_back();
    renderer_.FillConvexPolygon(distinct, color);
}

void UIPainter::DrawTexture(const Texture& texture, const UIRect& r, Color color,
                            const IntRect* source) {
    color.a *= alpha_;
    if (color.a <= 0 || r.width <= 0 || r.height <= 0) return;
    const Vec2 a = ToOutput({r.x, r.y + r.height});  // top left on screen
    const Vec2 b = ToOutput({r.x + r.width, r.y + r.height});
    const Vec2 c = ToOutput({r.x, r.y});
    // Lengths and angle are taken from the mapped corners, so the element's scale and turn are
    // already in them.
    const float w = std::hypot(b.x - a.x, b.y - a.y), h = std::hypot(c.x - a.x, c.y - a.y);
    const float angle = std::atan2(b.y - a.y, b.x - a.x) * 180 / std::numbers::pi_v<float>;
    if (std::fabs(angle) < 0.01f) {
        renderer_.DrawTexture(texture, {a.x, a.y, b.x - a.x, c.y - a.y}, color, 0, source);
        return;
    }
    // b and c are opposite corners, so their midpoint is the centre; the unturned rectangle is
    // laid around it and the angle passed along.
    const Vec2 center{(b.x + c.x) / 2, (b.y + c.y) / 2};
    renderer_.DrawTexture(texture, {center.x - w / 2, center.y - h / 2, w, h}, color, angle,
                          source);
}

void UIPainter::DrawTriangles(const Texture* texture, const std::vector<Vec3>& local,
                              const std::vector<Vec2>& uv, Color color) {
    color.a *= alpha_;
    if (color.a <= 0 || local.size() < 3) return;
    const Color32 c = Color32::From(color);
    std::vector<Vertex> v;
    v.reserve(local.size());
    for (size_t i = 0; i < local.size(); ++i)
        v.push_back({ToOutput(local[i]), c, i < uv.size() ? uv[i] : Vec2{0, 0}});
    // Points left over after the last whole triangle are dropped: 7 vertices give 6 indices.
    std::vector<int> indices(v.size() - v.size() % 3);
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
    renderer_.DrawGeometry(texture, v, indices);
}

void UIPainter::DrawText(std::string_view text, Vec3 at, TextStyle style) {
    style.color.a *= alpha_;
    if (style.color.a <= 0) return;
    // Only the anchor point goes through the transform; the style's sizes must already be in
    // output pixels, as Text::Paint makes them with scale().
    renderer_.DrawText(text, ToOutput(at), style);
}

void UIPainter::PushClip(IntRect rect) {
    // Intersecting with the current clip means a nested clip can narrow the area but not widen it.
    clips_.push_back(clips_.back().Intersection(rect));
    ApplyClip();
}

void UIPainter::PopClip() {
    if (clips_.size() > 1) clips_.pop_back();
    ApplyClip();
}

void UIPainter::ApplyClip() {
    renderer_.SetClipRect(&clips_.back());
}

}  // namespace eng
