/*
 * Adds the camera and shape component types to whichever registry the caller passes in.
 */
#include "engine/render/RenderComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"

namespace eng {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Camera>();
    registry.Register<ShapeRenderer>();
}

}  // namespace eng
