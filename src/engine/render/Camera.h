#pragma once

#include <string>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/render/ScreenProjection.h"
#include "engine/scene/Component.h"

namespace eng {

// An orthographic camera looking down the z axis at the x-y plane. Its view is centred on its
// object's world position (rotation is not applied), `orthographicSize` world units above and
// below the centre and `aspect` times that to either side.
//
// Viewport points run 0..1 across the view (x right, y up); screen points are pixels of an
// output of a given size (origin top left, y down). z is carried through every conversion
// unchanged: the view has no depth.
class Camera : public Component {
  public:
    float orthographicSize = 5;                   // half the view height, world units
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1};  // what the frame is cleared to

    Camera();
    ~Camera() override;

    // The main camera: the first enabled camera tagged "MainCamera", else the first enabled
    // one; null when no camera is enabled.
    static Camera* main();
    // Enabled cameras, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    // Output size in pixels the camera draws to; the render system keeps it equal to its
    // renderer's. The aspect follows it. Sizes below 1 are taken as 1. Until set, the
    // application identity's window size.
    void SetPixelSize(int width, int height);
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    float aspect() const { return static_cast<float>(pixelWidth_) / pixelHeight_; }

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    // For an output of width x height pixels; the view's aspect stays the camera's own.
    Vec3 WorldToScreenPoint(Vec3 world, float width, float height) const;
    Vec3 ScreenToWorldPoint(Vec3 screen, float width, float height) const;
    // For the camera's own pixel size.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // The world-to-pixel mapping for the camera's own pixel size, the drawing's: it follows a
    // shake under way (below); the conversions above never do.
    ScreenProjection Projection() const;

    // Shakes the drawn view for `seconds` of real time (a paused game's shake still ends):
    // the picture moves by up to `strength` times the view's height, dying away, on a fixed
    // pattern (no random draw). Only the drawing moves: the camera's transform and every
    // conversion above stay as they are, so the game's positions, its physics and what it
    // records are the same with and without a shake. A new shake replaces one under way.
    void Shake(float strength, float seconds);
    // The drawing's offset now, in world units; zero when no shake is under way.
    Vec3 ShakeOffset() const;

    BC_COMPONENT(Camera)
    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Unregister();

    int pixelWidth_;
    int pixelHeight_;
    bool registered_ = false;
    double shakeStart_ = 0;
    float shakeSeconds_ = 0;
    float shakeStrength_ = 0;
};

}  // namespace eng
