#pragma once

#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace QVBaseCore {

// Gives a level view's decor depth: while the main camera slides away from the view (between
// the top and the bottom view), the object follows the camera by `factor` of its travel, so
// far layers (larger factors) drift slower across the screen than the view itself. With the
// camera centred on the view the object sits where it was authored, and it never strays more
// than `range` from there, so a view's decor stays out of the view beside it. Drawing only:
// put it on objects without colliders.
class ParallaxLayer : public eng::Component {
  public:
    // 0: moves with the view; 1: stays fixed on screen.
    float factor = 0.3f;
    // Largest offset from the authored place, in world units.
    float range = 1;

    BC_COMPONENT(ParallaxLayer)
    void Reflect(eng::FieldVisitor& v) override;
    void Start() override;
    void LateUpdate() override;

    // The local position for a camera at world height `cameraY` over a view at `viewY`.
    eng::Vec3 PlaceFor(float cameraY, float viewY) const;

  private:
    eng::Vec3 home_{};
};

}  // namespace QVBaseCore
