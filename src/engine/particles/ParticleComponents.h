#pragma once

namespace eng {

class ComponentRegistry;

// Registers "ParticleSystem" for templates.
void RegisterParticleComponents(ComponentRegistry& registry);

}  // namespace eng
