#pragma once

namespace eng {

class ComponentRegistry;

// Registers the audio components (AudioSource) for templates.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace eng
