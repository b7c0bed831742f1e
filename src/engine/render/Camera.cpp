/*
 * Keeps the list of enabled cameras and converts between world, viewport and screen coordinates.
 * The screen conversions go through the viewport ones, while Projection computes a direct scale
 * and origin for drawing and is the one mapping that adds ShakeOffset. Shake just records a start,
 * a length and a strength; the offset is worked out afresh from the engine's real time at each
 * call, so nothing has to be updated per frame.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldVisitor.h"
#include "engine/platform/Application.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {

std::vector<Camera*>& Enabled() {
    // A function-local static is built on first use, so it doesn't depend on the initialisation
    // order of other source files.
    static std::vector<Camera*> cameras;
    return cameras;
}

// A zero or negative size would make every conversion divide by zero.
float HalfHeight(float orthographicSize) {
    return std::max(orthographicSize, 1e-4f);
}

}  // namespace

Camera::Camera()
    : pixelWidth_(std::max(1, Application::identity().width)),
      pixelHeight_(std::max(1, Application::identity().height)) {}

Camera::~Camera() {
    // The list holds plain pointers, so a camera destroyed while still enabled must leave it here
    // or main() would follow a dangling one.
    Unregister();
}

Camera* Camera::main() {
    const auto& cams = Enabled();
    for (Camera* c : cams)
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return cams.empty() ? nullptr : cams.front();
}

const std::vector<Camera*>& Camera::allCameras() {
    return Enabled();
}

void Camera::SetPixelSize(int width, int height) {
    pixelWidth_ = std::max(1, width);
    pixelHeight_ = std::max(1, height);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 c = transform().position();
    const float h = HalfHeight(orthographicSize);
    return {(world.x - c.x) / (2 * h * aspect()) + 0.5f, (world.y - c.y) / (2 * h) + 0.5f, world.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Vec3 c = transform().position();
    const float h = HalfHeight(orthographicSize);
    return {c.x + (viewport.x - 0.5f) * 2 * h * aspect(), c.y + (viewport.y - 0.5f) * 2 * h,
            viewport.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, float width, float height) const {
    const Vec3 v = WorldToViewportPoint(world);
    // Viewport y runs up and screen y down, hence the flip: viewport y 0.75 on an output 600 high
    // is row 150.
    return {v.x * width, (1 - v.y) * height, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen, float width, float height) const {
    // A zero width or height is taken as 1 to keep the divisions below finite.
    const float w = width != 0 ? width : 1, h = height != 0 ? height : 1;
    return ViewportToWorldPoint({screen.x / w, 1 - screen.y / h, screen.z});
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return WorldToScreenPoint(world, static_cast<float>(pixelWidth_),
                              static_cast<float>(pixelHeight_));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ScreenToWorldPoint(screen, static_cast<float>(pixelWidth_),
                              static_cast<float>(pixelHeight_));
}

namespace {
double RealNow() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->time().realTime : 0;
}
}  // namespace

void Camera::Shake(float strength, float seconds) {
    shakeStart_ = RealNow();
    // An infinite length would never end, and NaN would pass through std::max, so both become 0,
    // which ShakeOffset reads as no shake.
    shakeSeconds_ = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0;
    shakeStrength_ = std::isfinite(strength) ? std::clamp(strength, 0.0f, 1.0f) : 0;
}

Vec3 Camera::ShakeOffset() const {
    if (shakeSeconds_ <= 0) return {};
    const float t = static_cast<float>(RealNow() - shakeStart_);
    // The time can be negative when the clock now reads less than at the start, as when no engine
    // is left and RealNow gives 0.
    if (t < 0 || t >= shakeSeconds_) return {};
    // About six swings in a shake, x and y out of step, fading to nothing at its end.
    constexpr float kTwoPi = 6.2831853f;
    const float phase = kTwoPi * 6 * t / shakeSeconds_;
    // With size 5 and strength 0.1 the reach is 1 world unit at the start and 0.5 halfway through.
    const float reach = shakeStrength_ * 2 * HalfHeight(orthographicSize) * (1 - t / shakeSeconds_);
    return {reach * std::sin(phase), reach * 0.6f * std::sin(phase * 1.7f + 1), 0};
}

ScreenProjection Camera::Projection() const {
    const Vec3 c = transform().position() + ShakeOffset();
    ScreenProjection p;
    p.pixelsPerUnit = pixelHeight_ / (2 * HalfHeight(orthographicSize));
    // The origin is the pixel where world (0, 0) lands: at 800x600 and size 5 the scale is 60, so
    // a camera at x = 2 puts originX at 280.
    p.originX = pixelWidth_ / 2.0f - c.x * p.pixelsPerUnit;
    p.originY = pixelHeight_ / 2.0f + c.y * p.pixelsPerUnit;
    p.width = pixelWidth_;
    p.height = pixelHeight_;
    return p;
}

void Camera::Reflect(FieldVisitor& v) {
    v.Field("orthographicSize", orthographicSize);
    v.Field("backgroundColor", backgroundColor);
}

void Camera::OnEnable() {
    // The flag keeps a repeated enable from listing the camera twice.
    if (!registered_) Enabled().push_back(this);
    registered_ = true;
}

void Camera::OnDisable() {
    Unregister();
}

void Camera::Unregister() {
    if (!registered_) return;
    auto& cams = Enabled();
    cams.erase(std::remove(cams.begin(), cams.end(), this), cams.end());
    registered_ = false;
}

}  // namespace eng
