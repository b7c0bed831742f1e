/*
 * Chooses between the SDL_mixer device and the silent one, and finds or creates the system that
 * holds the device, so audio players get a device to talk to even when opening the real one fails.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace eng {

std::unique_ptr<AudioDevice> AudioSystem::OpenDevice(bool headless) {
    if (headless) return std::make_unique<SilentAudioDevice>();
    std::string error;
    if (auto mixer = MixerAudioDevice::Open(error)) {
        Log::Info("sound: SDL_mixer at " + std::to_string(mixer->frequency()) + " Hz, " +
                  std::to_string(mixer->outputChannels()) + " channels");
        return mixer;
    }
    Log::Warning("no audio device could be opened (" + error + "): the game runs silent");
    return std::make_unique<SilentAudioDevice>();
}

AudioSystem& AudioSystem::Of(Engine& engine) {
    if (auto* system = engine.GetSystem<AudioSystem>()) return *system;
    // The system added here is found by later calls, so the engine keeps one silent device.
    return engine.AddSystem<AudioSystem>(std::make_unique<SilentAudioDevice>());
}

}  // namespace eng
