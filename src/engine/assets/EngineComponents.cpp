/*
 * Hands one registry to the render, physics, UI, particle and audio modules in turn; a name
 * claimed by two different classes raises std::logic_error from the registry.
 */
#include "engine/assets/EngineComponents.h"

#include "engine/audio/AudioComponents.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UIComponents.h"

namespace eng {

void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterRenderComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterUIComponents(registry);
    RegisterParticleComponents(registry);
    RegisterAudioComponents(registry);
}

}  // namespace eng
