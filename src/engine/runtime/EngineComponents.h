#pragma once

namespace eng {

class ComponentRegistry;

// Registers every component the engine itself provides (drawing, physics, UI, particles) for
// templates.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace eng
