/*
 * Converts a world point to a canvas position through the camera's viewport, using the reference
 * size when the canvas has no RectTransform.
 */
#include "ui/Vector3Ext.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace QVBaseCore {

eng::Vec3 Vector3Ext::ToCanvasPos(eng::Vec3 world, const eng::Camera& camera, eng::Canvas& canvas) {
    const eng::Vec3 vp = camera.WorldToViewportPoint(world);
    auto* rect = canvas.gameObject()->GetComponent<eng::RectTransform>();
    const eng::Vec3 size =
        rect ? rect->size()
             : eng::Vec3{eng::Canvas::kReferenceWidth, eng::Canvas::kReferenceHeight};
    // On a 1000 x 600 canvas, viewport (0.75, 0.5) gives (250, 0).
    return {vp.x * size.x - size.x / 2, vp.y * size.y - size.y / 2, 0};
}

}  // namespace QVBaseCore
