/*
 * Makes AudioSource known to the component registry, so templates can create it.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"

namespace eng {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register<AudioSource>();
}

}  // namespace eng
