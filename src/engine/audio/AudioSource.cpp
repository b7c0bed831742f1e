/*
 * Plays one clip through a voice of the engine's audio device. The voice is opened by the first
 * Play that has a clip and an engine; until then the setters only store their values, which Play
 * passes on, and Stop does nothing. OnDestroy gives the voice back.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/assets/FieldVisitor.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Trace.h"
#include "engine/scene/Engine.h"

namespace eng {

void AudioSource::Reflect(FieldVisitor& v) {
    v.Field("clip", clip_);
    v.Field("volume", volume_);
    v.Field("loop", loop_);
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    if (device_ && voice_ >= 0) device_->CloseVoice(voice_);
    // -1 marks that no voice is held, so later setters and Stop skip the device.
    voice_ = -1;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (device_ && voice_ >= 0) device_->SetVolume(voice_, volume_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (device_ && voice_ >= 0) device_->SetLoop(voice_, loop_);
}

void AudioSource::Play() {
    if (!clip_) return;
    AudioDevice* device = Device();
    if (!device) return;
    device->Play(voice_, take_ ? *take_ : *clip_, volume_, loop_);
    Trace::Write("sound", {{"name", clip_->name()}, {"volume", volume_}});
}

void AudioSource::Stop() {
    if (device_ && voice_ >= 0) device_->Stop(voice_);
}

bool AudioSource::isPlaying() const {
    return device_ && voice_ >= 0 && device_->IsPlaying(voice_);
}

AudioDevice* AudioSource::Device() {
    // Device and voice are set together, and without an engine neither is, so a later Play tries
    // again.
    if (!device_) {
        Engine* engine = Engine::CurrentOrNull();
        if (!engine) return nullptr;
        device_ = &AudioSystem::Of(*engine).device();
        voice_ = device_->OpenVoice();
    }
    return device_;
}

}  // namespace eng
