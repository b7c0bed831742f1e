#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/PeakLimiter.h"

struct Mix_Chunk;

namespace eng {

// Sound through SDL_mixer: each voice is one mixer channel of its own, so a voice is never
// taken over by another sound and "is playing" and volume are exactly the channel's. The
// channel count grows with the voices handed out; closed voices' channels are reused.
//
// The mix is summed in 32-bit float (SDL clamps float mixes only at the float range) and a
// peak limiter brings it under full scale before it reaches the device: a pour starts a dozen
// ticks at once, sometimes several in one frame and in phase, and summing those in 16 bits
// would clip audibly.
class MixerAudioDevice final : public AudioDevice {
  public:
    // Opens the default audio device, or returns nullptr and says why in `error`.
    static std::unique_ptr<MixerAudioDevice> Open(std::string& error);
    ~MixerAudioDevice() override;

    int OpenVoice() override;
    void CloseVoice(int voice) override;
    void Play(int voice, const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void SetLoop(int voice, bool loop) override;
    void SetPaused(bool paused) override;
    double Length(const AudioClip& clip) override;
    std::string Name() const override { return "mixer"; }

    // The device's sample rate and output channels, as opened.
    int frequency() const { return frequency_; }
    int outputChannels() const { return outputChannels_; }

    // Mixing settings, in one place. 44.1 kHz stereo; 512-frame buffers keep a tick about
    // 12 ms behind its ball, short enough to read as "at once" and long enough not to starve.
    static constexpr int kFrequency = 44100;
    static constexpr int kOutputChannels = 2;
    static constexpr int kBufferFrames = 512;

  private:
    MixerAudioDevice() = default;
    static void PostMix(void* device, unsigned char* stream, int bytes);
    Mix_Chunk* Chunk(const AudioClip& clip);
    bool Valid(int voice) const;

    struct Voice {
        bool open = false;
        Mix_Chunk* chunk = nullptr;
        bool looping = false;
    };
    std::vector<Voice> voices_;
    bool paused_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // by file; null: can't be decoded
    int frequency_ = 0;
    int outputChannels_ = 0;
    unsigned short format_ = 0;
    std::unique_ptr<PeakLimiter> limiter_;
};

}  // namespace eng
