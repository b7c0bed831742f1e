#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace eng {

// Plays nothing, but keeps time like a sound card: a voice counts as playing for its clip's
// length on the given clock (by default the engine's real clock, the virtual one headless),
// so everything that waits for players to fall idle behaves exactly as with sound.
// Clip lengths are read from the WAV header (SDL_LoadWAV); other formats count as length 0.
class SilentAudioDevice final : public AudioDevice {
  public:
    using Clock = std::function<double()>;
    explicit SilentAudioDevice(Clock clock = {});

    int OpenVoice() override;
    void CloseVoice(int voice) override;
    void Play(int voice, const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void SetLoop(int voice, bool loop) override;
    void SetPaused(bool paused) override;
    double Length(const AudioClip& clip) override;
    std::string Name() const override { return "silent"; }

    // The volume a voice was last given (tests read what a player would have heard).
    float Volume(int voice) const;

  private:
    struct Voice {
        bool open = false;
        bool playing = false;
        bool loop = false;
        double end = 0;
        float volume = 1;
    };
    Voice* Find(int voice);
    const Voice* Find(int voice) const;

    // The clock, standing still while paused.
    double Now() const;

    Clock clock_;
    // Set while paused: when the pause began.
    std::optional<double> pausedAt_;
    std::vector<Voice> voices_;
    std::map<std::string, double> lengths_;  // by file
};

}  // namespace eng
