#pragma once

namespace eng {
class ComponentRegistry;
}

namespace QVBaseCore {

// Registers the game's components under the type names templates use.
void RegisterGameComponents(eng::ComponentRegistry& registry);

}  // namespace QVBaseCore
