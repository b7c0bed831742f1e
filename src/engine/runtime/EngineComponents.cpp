/*
 * Hands one registry in turn to the registration functions for rendering, physics, audio, UI and
 * particles, which makes the engine's own components available to templates.
 */
#include "engine/runtime/EngineComponents.h"

#include "engine/audio/AudioComponents.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UIComponents.h"

namespace eng {

void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterRenderComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterAudioComponents(registry);
    RegisterUIComponents(registry);
    RegisterParticleComponents(registry);
}

}  // namespace eng
