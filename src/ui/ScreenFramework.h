#pragma once

namespace eng {
class ComponentRegistry;
}

namespace QVBaseCore {

// Registers the screen framework's components for templates ("UIManager", "UIBase",
// "ButtonExtension") and the handler every screen offers to its buttons ("Close").
void RegisterScreenFramework(eng::ComponentRegistry& registry);

}  // namespace QVBaseCore
