#include "engine/assets/EngineComponents.h"

#include "engine/render/RenderComponents.h"

namespace eng {

void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterRenderComponents(registry);
}

}  // namespace eng
