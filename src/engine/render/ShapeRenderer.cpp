/*
 * Turns an object's local shape into pixels and passes it to the Renderer. Circles and rings need
 * just a centre and a scaled radius, while boxes, polygons and polylines go through Project, which
 * leaves its results in pixels_ and reach_ for the caller to read before the next projection. Draw
 * paints the shape, and FootprintIn works out a key and bounds from the same inputs without
 * painting. A field that alters the picture therefore has to reach both.
 */
#include "engine/render/ShapeRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldVisitor.h"
#include "engine/render/DrawKey.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace eng {

namespace {

// Pattern proportions, as fractions of the ball's radius.
constexpr float kStripeHalfWidth = 0.36f;
constexpr float kDotRadius = 0.42f;
constexpr float kRingOuter = 0.74f;
constexpr float kRingInner = 0.5f;

}  // namespace

// Advances `n` in place, so DrawCircle can append its rim straight after these layers. The angle
// is non-zero only for a stripe, since discs and rings look the same however they are turned.
float ShapeRenderer::AddBallLayers(Pattern pattern, float r, Color color, Color patternColor,
                                   float planarAngle, Renderer::CircleLayer* layers, size_t& n) {
    using Layer = Renderer::CircleLayer;
    layers[n++] = {Layer::Shape::Disc, r, 0, color};
    switch (pattern) {
        case Pattern::Plain:
            break;
        case Pattern::Stripe:
            // The third value is half the band's width: a ball of 50 pixels radius gets 18, a
            // stripe 36 pixels across.
            layers[n++] = {Layer::Shape::Band, r, r * kStripeHalfWidth, patternColor};
            // World angles turn counter-clockwise, screen angles clockwise.
            return -planarAngle;
        case Pattern::Dot:
            layers[n++] = {Layer::Shape::Disc, r * kDotRadius, 0, patternColor};
            break;
        case Pattern::Ring:
            layers[n++] = {Layer::Shape::Ring, r * kRingOuter, r * kRingInner, patternColor};
            break;
    }
    return 0;
}

void ShapeRenderer::Draw(Renderer& renderer, const ScreenProjection& view) {
    const Transform& t = transform();
    const Transform::Pose pose = t.worldPose();
    const Vec3 s = pose.lossyScale;
    // One factor keeps circles round under uneven scaling, and fabs keeps a mirrored object's size
    // positive: a scale of (-2, 1) gives 2.
    const float scale = std::max(std::fabs(s.x), std::fabs(s.y));
    // Pixels per local unit. At 100 pixels per world unit and a scale of 2 this is 200, so a
    // radius of 0.5 becomes 100 pixels.
    const float px = view.pixelsPerUnit * scale;
    switch (shape) {
        case Shape::Circle:
            DrawCircle(renderer, view, pose, scale);
            break;
        case Shape::Ring: {
            const Vec2 c = view(pose.position);
            const float r = radius * px;
            if (view.Visible(c, r)) renderer.FillRing(c, r, r - thickness * px, color);
            break;
        }
        case Shape::Box:
        case Shape::Polygon: {
            // Project has to come first, as both calls below read pixels_. The outline is always
            // closed, whatever `loop` says.
            if (!Project(Outline(), view)) break;
            renderer.FillConvexPolygon(pixels_, color);
            if (outlineWidth > 0)
                renderer.DrawPolyline(pixels_, outlineWidth * px, outlineColor, true);
            break;
        }
        case Shape::Polyline:
            if (Project(points, view)) renderer.DrawPolyline(pixels_, thickness * px, color, loop);
            break;
    }
}

// For a box the result refers to corners_, rewritten on each call; otherwise it is `points`
// itself, not a copy. The corners run around the box in order, so they form a proper outline.
const std::vector<Vec3>& ShapeRenderer::Outline() {
    if (shape != Shape::Box) return points;
    const float hx = size.x / 2, hy = size.y / 2;
    corners_ = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    return corners_;
}

std::optional<Drawable::Footprint> ShapeRenderer::FootprintIn(const ScreenProjection& view) {
    const Transform::Pose pose = transform().worldPose();
    const float scale = std::max(std::fabs(pose.lossyScale.x), std::fabs(pose.lossyScale.y));
    const float px = view.pixelsPerUnit * scale;
    DrawKey key;
    // Fields the current shape doesn't use go in as well. Changing one merely gives a new key for
    // the same picture.
    key.Add(static_cast<int>(shape));
    key.Add(px);
    key.Add(color);
    key.Add(outlineColor);
    key.Add(outlineWidth);
    key.Add(thickness);
    Footprint f;
    if (shape == Shape::Circle || shape == Shape::Ring) {
        const Vec2 c = view(pose.position);
        const float r = radius * px;
        key.Add(c);
        key.Add(r);
        key.Add(pose.planarAngle);
        key.Add(static_cast<int>(pattern));
        key.Add(patternColor);
        // Masks are copied to the nearest whole pixel and have a pixel of edge on each side.
        f.bounds = {c.x - r - 2, c.y - r - 2, 2 * r + 4, 2 * r + 4};
    } else {
        key.Add(loop);
        // Project must run before pixels_ is added and reach_ is read. Keying the projected points
        // takes in movement of the object and of the camera alike.
        key.Add(Project(Outline(), view));
        key.Add(pixels_);
        // reach_'s margin is in unscaled units, and a scaled line is wider; a polygon's
        // smoothed rim reaches up to 6 pixels past a sharp corner (its mitre's cap).
        const float extra = std::max(thickness, outlineWidth) * px + 6;
        f.bounds = {reach_.x - extra, reach_.y - extra, reach_.w + 2 * extra, reach_.h + 2 * extra};
    }
    f.key = key.value();
    return f;
}

void ShapeRenderer::DrawCircle(Renderer& renderer, const ScreenProjection& view,
                               const Transform::Pose& pose, float scale) {
    const Vec2 c = view(pose.position);
    const float r = radius * scale * view.pixelsPerUnit;
    // The rim lies inside the edge, so the radius alone decides visibility.
    if (!view.Visible(c, r)) return;
    // The fill, the pattern and the rim go out as one sprite.
    using Layer = Renderer::CircleLayer;
    // Room for the most there can be: the fill, one pattern layer and the rim.
    Layer layers[3];
    size_t n = 0;
    const float angle = AddBallLayers(pattern, r, color, patternColor, pose.planarAngle, layers, n);
    if (outlineWidth > 0)
        layers[n++] = {Layer::Shape::Ring, r, r - outlineWidth * scale * view.pixelsPerUnit,
                       outlineColor};
    renderer.FillCircleLayers(c, {layers, n}, angle);
}

// The test uses the bounding box of the points, so a line crossing the output with both ends
// outside is still drawn. An empty list gives false. pixels_ and reach_ are rewritten even when
// the result is false.
bool ShapeRenderer::Project(const std::vector<Vec3>& local, const ScreenProjection& view) {
    const Transform& t = transform();
    pixels_.clear();
    // Starting from the infinities lets the first point set all four limits.
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const Vec3& p : local) {
        const Vec2 q = view(t.TransformPoint(p));
        minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
        pixels_.push_back(q);
    }
    // Lines and outlines reach a little past the points; a generous margin covers them.
    const float margin = std::max(thickness, outlineWidth) * view.pixelsPerUnit + 2;
    reach_ = {minX - margin, minY - margin, maxX - minX + 2 * margin, maxY - minY + 2 * margin};
    return !pixels_.empty() && maxX + margin >= 0 && maxY + margin >= 0 &&
           minX - margin <= view.width && minY - margin <= view.height;
}

// A new authored field has to be listed here, and added to FootprintIn's key if it changes what is
// drawn.
void ShapeRenderer::Reflect(FieldVisitor& v) {
    Drawable::Reflect(v);
    v.Field("shape", shape);
    v.Field("radius", radius);
    v.Field("size", size);
    v.Field("points", points);
    v.Field("thickness", thickness);
    v.Field("loop", loop);
    v.Field("color", color);
    v.Field("outlineColor", outlineColor);
    v.Field("outlineWidth", outlineWidth);
    v.Field("pattern", pattern);
    v.Field("patternColor", patternColor);
}

}  // namespace eng
