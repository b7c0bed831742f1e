#pragma once

#include <vector>

#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/ui/EnabledRegistry.h"

namespace eng {

class Graphic;

// One element hit by a ray cast, with what orders it against other hits.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;  // of the element's canvas layer
    int depth = 0;         // drawing position within the layer: higher is drawn later
};

// Makes the graphics of its canvas (the Canvas on its object or above it, not those of
// nested canvases that override sorting) hit-testable for the event system. A graphic is
// hit when it is active, enabled, has `raycastTarget`, its point lies within its rectangle
// and within every RectMask2D above it, and no CanvasGroup above it blocks ray casts.
class GraphicRaycaster : public Component {
  public:
    // Appends the graphics under canvas point `canvasPoint` (root canvas units, origin at the
    // centre, y up).
    void Raycast(Vec3 canvasPoint, std::vector<RaycastResult>& out);

    // Enabled ray casters, in the order they were enabled.
    static const std::vector<GraphicRaycaster*>& Enabled();

    ~GraphicRaycaster() override;
    BC_COMPONENT(GraphicRaycaster)
    void OnEnable() override;
    void OnDisable() override;

  private:
    EnabledRegistry<GraphicRaycaster> registry_;
};

}  // namespace eng
