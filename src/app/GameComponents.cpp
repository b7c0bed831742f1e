#include "app/GameComponents.h"

#include "core/Launcher.h"
#include "data/Configs.h"
#include "data/ResourceManager.h"
#include "engine/assets/ComponentRegistry.h"

namespace QVBaseCore {

void RegisterGameComponents(eng::ComponentRegistry& registry) {
    registry.Register<Launcher>("Launcher");
    registry.Register<ResourceManager>("ResourceManager");
    registry.Register<Configs>("Configs");
}

}  // namespace QVBaseCore
