#pragma once

namespace eng {
class ComponentRegistry;
}

namespace QVBaseCore {

// Registers the screen framework's components for templates (the manager, the base screen,
// the button extension and the click ripple) and the handler every screen offers to its
// buttons ("Close").
void RegisterScreenFramework(eng::ComponentRegistry& registry);

}  // namespace QVBaseCore
