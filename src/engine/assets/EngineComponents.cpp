#include "engine/assets/EngineComponents.h"

#include "engine/audio/AudioComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"

namespace eng {

void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterRenderComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterAudioComponents(registry);
}

}  // namespace eng
