#include "gameplay/BallLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Vec2.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace QVBaseCore {

namespace {

// The shaded rim's width and how much darker it is; the highlight's place, size and strength.
constexpr float kRimWidth = 0.2f;
constexpr float kRimShade = 0.7f;
constexpr float kGlossOffset = 0.34f;
constexpr float kGlossRadius = 0.26f;
constexpr float kGlossAlpha = 0.7f;
constexpr float kGlossMinPixels = 1.6f;
// How far a full squash widens and flattens the ball, and how fast it springs back per frame.
constexpr float kSquashWide = 0.14f;
constexpr float kSquashFlat = 0.24f;
constexpr float kSquashDecay = 0.72f;

eng::Color Shade(eng::Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
eng::Color Fade(eng::Color c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}

}  // namespace

void BallLook::OnEnable() {
    ShapeRenderer::OnEnable();
    // A ball taken from the pool starts a new flight: no trail from where it was last seen.
    known_ = 0;
    squash_ = 0;
}

void BallLook::Track(eng::Vec3 position) {
    const eng::Vec3 last = history_[0];
    const eng::Vec3 before = history_[1];
    std::move_backward(history_.begin(), history_.end() - 1, history_.end());
    history_[0] = position;
    known_ = std::min(known_ + 1, static_cast<int>(history_.size()));
    squash_ *= kSquashDecay;
    if (squash_ < 0.02f) squash_ = 0;
    if (known_ < 3) return;
    const float fallWas = before.y - last.y;  // > 0 while falling
    const float fallNow = last.y - position.y;
    if (fallWas > kLandingSpeed && fallWas - fallNow > kLandingJolt)
        squash_ = std::max(squash_, std::min(1.f, (fallWas - fallNow) / (3 * kLandingJolt)));
}

void BallLook::Draw(eng::Renderer& renderer, const eng::ScreenProjection& view) {
    if (shape != Shape::Circle) {
        ShapeRenderer::Draw(renderer, view);
        return;
    }
    const eng::Transform::Pose pose = transform().worldPose();
    Track(pose.position);
    const float scale = std::max(std::fabs(pose.lossyScale.x), std::fabs(pose.lossyScale.y));
    const float r = radius * scale * view.pixelsPerUnit;
    const eng::Vec2 c = view(pose.position);
    if (r <= 0 || !view.Visible(c, r * 3)) return;

    // The trail: fading, shrinking copies where the ball was, drawn first so the ball covers
    // them; only while it moves fast enough to leave one.
    bool streaking = false;
    if (known_ > kTrail) {
        const eng::Vec3 d = history_[0] - history_[1];
        streaking = std::hypot(d.x, d.y) > kTrailSpeed;
        if (streaking) {
            for (int i = kTrail; i >= 1; --i) {
                const float k = 1.f - static_cast<float>(i) / (kTrail + 1);
                renderer.FillCircle(view(history_[i]), r * (0.55f + 0.4f * k),
                                    Fade(color, 0.12f + 0.3f * k));
            }
        }
    }

    using Layer = eng::Renderer::CircleLayer;
    if (squash_ > 0) {
        // Wider and flatter, its bottom kept where the round ball's was: two discs of the
        // flattened height side by side (cached sprites, unlike an ellipse's triangles).
        const float ry = r * (1 - kSquashFlat * squash_);
        const float dx = r * (1 + kSquashWide * squash_) - ry;
        const eng::Vec2 e{c.x, c.y + (r - ry)};
        renderer.FillCircle({e.x - dx, e.y}, ry, color);
        renderer.FillCircle({e.x + dx, e.y}, ry, color);
        renderer.FillCircle({e.x - ry * kGlossOffset, e.y - ry * kGlossOffset}, ry * kGlossRadius,
                            {1, 1, 1, kGlossAlpha * color.a});
        return;
    }

    // The ball, its pattern and its shaded rim as one sprite.
    Layer layers[4];
    size_t n = 0;
    const float angle = eng::ShapeRenderer::AddBallLayers(pattern, r, color, patternColor,
                                                          pose.planarAngle, layers, n);
    const eng::Color rim = outlineWidth > 0 ? outlineColor : Shade(color, kRimShade);
    const float rimWidth = std::max(outlineWidth * scale * view.pixelsPerUnit, r * kRimWidth);
    layers[n++] = {Layer::Shape::Ring, r, r - rimWidth, Fade(rim, 0.7f)};
    renderer.FillCircleLayers(c, {layers, n}, angle);

    // The light from the top left: one highlight, its soft edge the mask's anti-aliasing. A
    // streaking ball shows its trail instead: at speed the eye reads the streak, and each ball
    // stays within two sprite copies. Below kGlossMinPixels the highlight would be a pixel of
    // blur, so small balls (a small window) are not charged for it.
    if (!streaking && r * kGlossRadius >= kGlossMinPixels)
        renderer.FillCircle({c.x - r * kGlossOffset, c.y - r * kGlossOffset}, r * kGlossRadius,
                            {1, 1, 1, kGlossAlpha * color.a});
}

}  // namespace QVBaseCore
