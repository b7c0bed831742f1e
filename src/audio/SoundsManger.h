#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioSourceType.h"
#include "core/SingleBehaviour.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"

namespace eng {
class AudioSource;
class Transform;
}  // namespace eng

namespace QVBaseCore {

// Plays the game's sound clips: a pool of short-sound players copied from the template
// player (never shrinking; an idle one is reused, first in creation order), one looping music
// player, a cache of clips by name, and the sound, music and vibration switches, which persist
// in the key-value store (1 on, the default; 0 off; any other stored value reads as off).
// Main thread only.
class SoundsManger : public SingleBehaviour<SoundsManger> {
  public:
    static constexpr const char* Key_Shake = "Key_Shake";
    static constexpr const char* Key_Sound = "Key_Sound";
    static constexpr const char* Key_Music = "Key_Music";
    // The volume, 0 to 100 in steps of 10 (100 when absent), kept beside the switches. It
    // scales what every player is given (the figure an AudioSource starts at), sounds and
    // music alike; at 100 every volume is exactly what it would be without it. The sound
    // switch keeps its meaning: off is silent at any volume.
    static constexpr const char* Key_Volume = "Key_Volume";
    static constexpr int kMaxVolume = 100;
    static constexpr int kVolumeStep = 10;
    // A volume made valid: clamped to 0..100 and put on the nearest step (55 is 60).
    static int SnapVolume(int volume);
    // The music volume; nothing changes it.
    static inline float BGVolume = 1.0f;
    // The volume a refresh gives every sound player while sound is on.
    static constexpr float SoundVolume = 1.0f;

    // Set in the start scene: the player every copy is made from, and where the copies go.
    eng::Ref<eng::AudioSource> mAsItem;
    eng::Ref<eng::Transform> mItemRoot;
    // The clip cache, possibly pre-filled by the template; grows as clips are loaded by name.
    std::vector<std::shared_ptr<eng::AudioClip>> mSoundGroup;

    BC_COMPONENT(SoundsManger)
    void Reflect(eng::FieldVisitor& v) override;
    // Registers the instance, reads the switches (shake, music, sound) and makes the music
    // player.
    void Awake() override;

    // The switches. Setting one stores it under its key (also when unchanged); sound and music
    // then refresh their players' volumes at once.
    bool EnableShake() const { return _enableShake; }
    void SetEnableShake(bool value);
    bool EnableSound() const { return _enableSound; }
    void SetEnableSound(bool value);
    bool EnableMusic() const { return _enableMusic; }
    void SetEnableMusic(bool value);
    int Volume() const { return _volume; }
    // Stores SnapVolume(volume) and gives every playing sound and the music its new volume.
    void SetVolume(int volume);

    // Plays one short sound at volume `strength` times the volume's share (0 while sound is off:
    // the clip still runs, silently). `standAlone` has no effect. A missing clip logs
    // "未找到资源：" + its name at error level and plays nothing; a player is taken (and made, if
    // none is idle) first.
    void PlaySound(AudioSourceType _type, bool standAlone = true, float strength = 1.0f);
    // Plays a clip on the music player, looping, at BGVolume (0 while music is off).
    void PlayMusic(AudioSourceType _type);
    // One vibration, with the switch on: every connected pad rumbles (kShakeRumble for
    // kShakeSeconds) and the main camera's view shakes (by up to kShakeView of its height, for
    // as long; the drawing only, so the game plays the same). With the switch off, nothing.
    void Shake();
    static constexpr float kShakeRumble = 0.6f;
    static constexpr float kShakeSeconds = 0.25f;
    static constexpr float kShakeView = 0.01f;

    // The cached clip of that name (exact), else the one loaded from "Sounds/" + name (then
    // cached), else nothing (logged at error level).
    std::shared_ptr<eng::AudioClip> GetClip(const std::string& clipName);
    // The first idle player of the pool in creation order, or a new copy of mAsItem.
    eng::AudioSource* GetFreePlayer();
    // Every sound player gets SoundVolume (times the volume's share) while sound is on, 0 while
    // off; music is untouched.
    void RefreshSoundVolume();
    // The music player gets BGVolume (times the volume's share) while music is on, 0 while off.
    void RefreshMusicVolume();

    // The pool, in creation order (tests and the run report read it).
    const std::vector<eng::Ref<eng::AudioSource>>& Players() const { return mPlayers; }
    eng::AudioSource* MusicPlayer() const { return mMusicAdSource.Get(); }

  private:
    eng::AudioSource* CopyTemplate();
    float VolumeScale() const;

    bool _enableShake = true;
    bool _enableSound = true;
    bool _enableMusic = true;
    int _volume = kMaxVolume;
    std::vector<eng::Ref<eng::AudioSource>> mPlayers;
    eng::Ref<eng::AudioSource> mMusicAdSource;
};

}  // namespace QVBaseCore
