#pragma once

namespace eng {

class ComponentRegistry;

// Registers the drawing components for templates: "Camera" and "ShapeRenderer".
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace eng
