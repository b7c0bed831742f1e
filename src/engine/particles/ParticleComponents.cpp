/*
 * Makes the particle emitter known to the given component registry, through one typed
 * registration.
 */
#include "engine/particles/ParticleComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/particles/ParticleSystem.h"

namespace eng {

void RegisterParticleComponents(ComponentRegistry& registry) {
    registry.Register<ParticleSystem>();
}

}  // namespace eng
