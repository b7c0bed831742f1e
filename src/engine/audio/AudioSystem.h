#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/scene/EngineSystem.h"

namespace eng {

class Engine;

// The engine's audio device, owned by the engine as one of its systems.
class AudioSystem final : public EngineSystem {
  public:
    explicit AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}

    // Headless: the silent device. Otherwise SDL_mixer on the default device; when none opens,
    // the silent device, said once in the engine log.
    static std::unique_ptr<AudioDevice> OpenDevice(bool headless);
    // The engine's audio system; an engine that has none gets a silent one on first use, so
    // players work in any engine (tests, tools).
    static AudioSystem& Of(Engine& engine);

    AudioDevice& device() { return *device_; }

  private:
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace eng
