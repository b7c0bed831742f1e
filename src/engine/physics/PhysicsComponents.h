#pragma once

namespace eng {

class ComponentRegistry;

// Registers Rigidbody and the colliders for templates.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace eng
