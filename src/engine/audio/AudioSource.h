#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace eng {

class AudioDevice;

// An audio player on a game object: one clip, a volume and a loop flag, played on a voice of
// the engine's audio device (taken at the first Play, given back when the player is
// destroyed). Authored fields: "clip" (resource path), "volume", "loop".
// Every Play writes a "sound" trace line with the clip's name and the volume it starts at.
// Disabling the player (or deactivating its object) stops it.
class AudioSource final : public Component {
  public:
    BC_COMPONENT(AudioSource)
    void Reflect(FieldVisitor& v) override;
    void OnDisable() override;
    void OnDestroy() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Sets the clip and forgets any take.
    void SetClip(std::shared_ptr<AudioClip> clip) {
        clip_ = std::move(clip);
        take_.reset();
    }
    // What is heard in place of the clip until the next SetClip: another recording of the same
    // sound (the clip pitched up, say), which should be as long as the clip. The clip stays
    // what plays: clip() and the trace line name it, only the samples come from the take.
    // Nothing: the clip itself.
    void SetTake(std::shared_ptr<AudioClip> take) { take_ = std::move(take); }
    const std::shared_ptr<AudioClip>& take() const { return take_; }
    float volume() const { return volume_; }
    // 0 to 1 (clamped); applies at once to a sound that is playing.
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    // Applies at once to a sound that is playing.
    void SetLoop(bool loop);

    // Starts the clip from its beginning (nothing without a clip).
    void Play();
    void Stop();
    // True while the clip runs (its length once, or for ever while looping) and not stopped.
    bool isPlaying() const;

  private:
    AudioDevice* Device();

    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<AudioClip> take_;
    float volume_ = 1;
    bool loop_ = false;
    AudioDevice* device_ = nullptr;
    int voice_ = -1;
};

}  // namespace eng
