#pragma once

#include <limits>
#include <map>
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
    // A run of drops rises in pitch as the balls pile in: every kDropsPerStep drops the drop is
    // heard one step higher (its takes "drop_1" ... "drop_7", up to an octave above it), and
    // after the top step the climb starts again from the drop itself. A run is drops less than
    // kDropRunGap game seconds apart (a pour, or the top cup's catch), so a pause holds it.
    // The clip played stays "drop" whatever the take.
    static constexpr int kDropsPerStep = 10;
    static constexpr int kDropTakes = 8;  // the drop itself and its seven takes
    static constexpr double kDropRunGap = 1.0;
    // The take of the `n`th drop of a run (0 the first): 0 is the drop itself.
    static int DropTake(int n) { return n / kDropsPerStep % kDropTakes; }
    // Plays the chord of a filled star at volume `strength` as PlaySound does: the clip "star",
    // heard as its takes "star_1" and "star_2" for the second and third stars (`index` 1 and 2;
    // other values are put in 0..2).
    static constexpr const char* kStarClip = "star";
    static constexpr int kStarTakes = 3;
    void PlayStar(int index, float strength = 1.0f);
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

    // The take `n` of `clip`: the resource beside it named after it with "_" + n ("Sounds/drop"
    // has "Sounds/drop_3"), loaded once and kept; what a player is given to be heard in its
    // place. Nothing for take 0, or for a take that isn't there (said once in the engine log;
    // the clip then sounds at its own pitch).
    std::shared_ptr<eng::AudioClip> GetTake(const eng::AudioClip& clip, int n);

  private:
    eng::AudioSource* CopyTemplate();
    void Play(const std::string& clipName, int take, float strength);
    // The take the next drop is heard as; counts it into its run.
    int NextDropTake();
    float VolumeScale() const;

    bool _enableShake = true;
    bool _enableSound = true;
    bool _enableMusic = true;
    int _volume = kMaxVolume;
    std::vector<eng::Ref<eng::AudioSource>> mPlayers;
    eng::Ref<eng::AudioSource> mMusicAdSource;
    // Takes by resource path, those that aren't there as nothing (looked up once).
    std::map<std::string, std::shared_ptr<eng::AudioClip>> _takes;
    int _dropRun = 0;  // drops in the run so far
    double _lastDropAt = -std::numeric_limits<double>::infinity();
};

}  // namespace QVBaseCore
