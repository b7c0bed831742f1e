/*
 * Turns play requests into calls on pooled audio players and keeps the settings that scale them. A
 * short sound goes from PlaySound or PlayStar to Play, which takes an idle player, finds the clip
 * and its optional take, sets the volume and restarts the player. Music bypasses the pool and has
 * one player, made in Awake. The sound, music and volume setters store the value and then refresh
 * the players, so what is already playing follows. Both kinds of player come from CopyTemplate, so
 * without a usable template nothing sounds.
 */
#include "audio/SoundsManger.h"

#include <algorithm>

#include "core/UtilsLog.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Gamepads.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace QVBaseCore {
namespace {

bool ReadSwitch(const char* key) {
    return eng::PlayerPrefs::GetInt(key, 1) == 1;
}

void WriteSwitch(const char* key, bool on) {
    eng::PlayerPrefs::SetInt(key, on ? 1 : 0);
}

}  // namespace

int SoundsManger::SnapVolume(int volume) {
    const int clamped = std::clamp(volume, 0, kMaxVolume);
    // Half a step is added before the integer division, so halves round up: 54 gives 59 / 10 * 10
    // = 50, and 55 gives 60. Clamping first keeps 100 the highest result.
    return (clamped + kVolumeStep / 2) / kVolumeStep * kVolumeStep;
}

void SoundsManger::Reflect(eng::FieldVisitor& v) {
    v.Field("mAsItem", mAsItem);
    v.Field("mItemRoot", mItemRoot);
    v.Field("mSoundGroup", mSoundGroup);
}

void SoundsManger::Awake() {
    SingleBehaviour::Awake();
    _enableShake = ReadSwitch(Key_Shake);
    _enableMusic = ReadSwitch(Key_Music);
    _enableSound = ReadSwitch(Key_Sound);
    _volume = SnapVolume(eng::PlayerPrefs::GetInt(Key_Volume, kMaxVolume));
    // This player stays out of mPlayers, so GetFreePlayer can't hand it to a short sound.
    if (!mMusicAdSource) mMusicAdSource.Reset(CopyTemplate());
}

void SoundsManger::SetEnableShake(bool value) {
    _enableShake = value;
    WriteSwitch(Key_Shake, value);
}

void SoundsManger::SetEnableSound(bool value) {
    _enableSound = value;
    WriteSwitch(Key_Sound, value);
    RefreshSoundVolume();
}

void SoundsManger::SetEnableMusic(bool value) {
    _enableMusic = value;
    WriteSwitch(Key_Music, value);
    RefreshMusicVolume();
}

void SoundsManger::SetVolume(int volume) {
    _volume = SnapVolume(volume);
    eng::PlayerPrefs::SetInt(Key_Volume, _volume);
    RefreshSoundVolume();
    RefreshMusicVolume();
}

float SoundsManger::VolumeScale() const {
    return static_cast<float>(_volume) / static_cast<float>(kMaxVolume);
}

void SoundsManger::PlaySound(AudioSourceType _type, bool /*standAlone*/, float strength) {
    // Only a drop advances the run; other sounds leave its count and its time alone.
    const int take = _type == AudioSourceType::drop ? NextDropTake() : 0;
    Play(ToString(_type), take, strength);
}

void SoundsManger::PlayStar(int index, float strength) {
    Play(kStarClip, std::clamp(index, 0, kStarTakes - 1), strength);
}

void SoundsManger::Play(const std::string& clipName, int take, float strength) {
    // A page's audio that waits for the first gesture would hold the sound and play it late,
    // with every other one held meanwhile: it is dropped instead.
    if (eng::BrowserPage::AudioLocked()) return;
    eng::AudioSource* player = GetFreePlayer();
    std::shared_ptr<eng::AudioClip> clip = GetClip(clipName);
    if (!clip || !player) return;
    // Looked up before `clip` is moved into the player, since the take's path is built from it.
    std::shared_ptr<eng::AudioClip> heard = GetTake(*clip, take);
    player->SetClip(std::move(clip));
    // Set even when there is no take: a reused player may have been given one for an earlier
    // sound.
    player->SetTake(std::move(heard));
    // Strength 0.5 at volume 60 gives 0.5 * 0.6 = 0.3.
    player->SetVolume(_enableSound ? strength * VolumeScale() : 0.0f);
    player->Stop();
    player->Play();
}

int SoundsManger::NextDropTake() {
    eng::Engine* engine = eng::Engine::CurrentOrNull();
    const double now = engine ? engine->time().time : 0.0;
    // The gap is measured from the previous drop, not from the start of the run. `_lastDropAt`
    // starts at minus infinity, so the first drop begins a run.
    if (now - _lastDropAt >= kDropRunGap) _dropRun = 0;
    _lastDropAt = now;
    // The count before this drop picks the take: counts 0 to 9 give take 0, 10 to 19 take 1, 70 to
    // 79 take 7, and 80 is back at take 0.
    return DropTake(_dropRun++);
}

std::shared_ptr<eng::AudioClip> SoundsManger::GetTake(const eng::AudioClip& clip, int n) {
    if (n <= 0) return nullptr;
    const std::string path = clip.path() + "_" + std::to_string(n);
    if (auto it = _takes.find(path); it != _takes.end()) return it->second;
    auto take = eng::Resources::Load<eng::AudioClip>(path);
    if (!take)
        eng::Log::Warning("the sound take " + path + " is missing: " + clip.name() +
                          " sounds at its own pitch in its place");
    // A missing take is stored as null too, so later requests return at the lookup above without
    // loading or warning again.
    _takes[path] = take;
    return take;
}

void SoundsManger::PlayMusic(AudioSourceType _type) {
    std::shared_ptr<eng::AudioClip> clip = GetClip(ToString(_type));
    eng::AudioSource* music = mMusicAdSource.Get();
    if (!clip || !music) return;
    music->SetClip(std::move(clip));
    music->SetVolume(_enableMusic ? BGVolume * VolumeScale() : 0.0f);
    music->Stop();
    music->Play();
    music->SetLoop(true);
}

void SoundsManger::Shake() {
    // A desktop has no motor of its own: a connected pad rumbles and the view gives a small
    // jolt instead, the way the vibration is felt on a phone.
    if (!_enableShake) return;
    // A phone's browser has the motor itself.
    eng::BrowserPage::Vibrate(static_cast<int>(kShakeSeconds * 1000));
    // The pads take whole milliseconds (0.25 s is 250), the camera below takes seconds.
    eng::Gamepads::Rumble(kShakeRumble, static_cast<int>(kShakeSeconds * 1000));
    if (eng::Camera* camera = eng::Camera::main()) camera->Shake(kShakeView, kShakeSeconds);
}

std::shared_ptr<eng::AudioClip> SoundsManger::GetClip(const std::string& clipName) {
    for (auto& clip : mSoundGroup)
        if (clip && clip->name() == clipName) return clip;
    if (auto clip = eng::Resources::Load<eng::AudioClip>("Sounds/" + clipName)) {
        mSoundGroup.push_back(clip);
        return clip;
    }
    // Unlike a missing take, a missing clip isn't remembered: each request tries to load it and
    // logs again.
    UtilsLog::LogError("未找到资源：" + clipName);
    return nullptr;
}

eng::AudioSource* SoundsManger::GetFreePlayer() {
    for (auto& player : mPlayers)
        if (player && !player->isPlaying()) return player.Get();
    // The pool grows only when every player is busy, so its size follows the most sounds that have
    // overlapped.
    eng::AudioSource* made = CopyTemplate();
    if (made) mPlayers.emplace_back(made);
    return made;
}

void SoundsManger::RefreshSoundVolume() {
    for (auto& player : mPlayers)
        if (player) player->SetVolume(_enableSound ? SoundVolume * VolumeScale() : 0.0f);
}

void SoundsManger::RefreshMusicVolume() {
    if (mMusicAdSource) mMusicAdSource->SetVolume(_enableMusic ? BGVolume * VolumeScale() : 0.0f);
}

eng::AudioSource* SoundsManger::CopyTemplate() {
    if (!mAsItem) {
        eng::Log::Error("SoundsManger has no template player (mAsItem): no sound can play");
        return nullptr;
    }
    if (gameObject()->IsDescendantOf(mAsItem->gameObject()) ||
        gameObject() == mAsItem->gameObject()) {
        // Each copy would carry a manager of its own, which would copy again.
        eng::Log::Error(
            "SoundsManger's template player (mAsItem) must not be on the manager's "
            "own object or above it: no sound can play");
        return nullptr;
    }
    // Without an item root the copies go under the manager's own object.
    eng::GameObject* parent = mItemRoot ? &mItemRoot->gameObject() : gameObject();
    eng::GameObject* copy = eng::TemplateLoader::Clone(*mAsItem->gameObject(), parent);
    if (!copy) return nullptr;
    copy->SetActive(true);
    return copy->GetComponent<eng::AudioSource>();
}

}  // namespace QVBaseCore
