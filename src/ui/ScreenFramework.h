#pragma once

#include <vector>

#include "ui/ScreenHandler.h"

namespace eng {
class ComponentRegistry;
}

namespace QVBaseCore {

// Registers the screen framework's components for templates (the manager, the base screen,
// the button extension and the click ripple) and, once per process, the handlers every screen
// offers to its buttons.
void RegisterScreenFramework(eng::ComponentRegistry& registry);
// The handlers every screen offers ("Close").
const std::vector<ScreenHandler>& ScreenFrameworkHandlers();

}  // namespace QVBaseCore
