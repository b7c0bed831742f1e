/*
 * Plays audio through SDL_mixer, with one mixer channel for each voice slot, so a voice's index is
 * also its channel number. Open starts SDL audio and the mixer, and the destructor takes them down
 * in reverse. Sounds are decoded once per file by Chunk and shared by the voices that play them.
 * When the device runs in float samples, a limiter processes the finished mix.
 */
#include "engine/audio/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_F32SYS, kOutputChannels, kBufferFrames) != 0) {
        error = Mix_GetError();
        // Undoes SDL_InitSubSystem, as no device object exists yet whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice());
    // The device may have opened with another rate or channel count than asked for, so later sums
    // use the values read back here. PostMix treats the stream as floats and is hooked up only for
    // that format.
    Mix_QuerySpec(&device->frequency_, &device->format_, &device->outputChannels_);
    if (device->format_ == AUDIO_F32SYS) {
        device->limiter_ = std::make_unique<PeakLimiter>(device->frequency_);
        Mix_SetPostMix(&MixerAudioDevice::PostMix, device.get());
    }
    // Channels are allocated as voices are opened, one each.
    Mix_AllocateChannels(0);
    return device;
}

MixerAudioDevice::~MixerAudioDevice() {
    // The order matters: the callback is removed before the limiter it uses goes away, and
    // channels are halted before their chunks are freed.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioDevice::PostMix(void* device, unsigned char* stream, int bytes) {
    auto* self = static_cast<MixerAudioDevice*>(device);
    // For example, 4096 bytes of stereo floats are 4096 / 4 / 2 = 512 frames.
    const int frames = bytes / static_cast<int>(sizeof(float)) / self->outputChannels_;
    self->limiter_->Process(reinterpret_cast<float*>(stream), frames, self->outputChannels_);
}

int MixerAudioDevice::OpenVoice() {
    const int voice = OpenSlot(voices_);
    // One channel per voice: grow the mixer with the slots (querying with -1 changes nothing).
    if (Mix_AllocateChannels(-1) < static_cast<int>(voices_.size()))
        Mix_AllocateChannels(static_cast<int>(voices_.size()));
    return voice;
}

void MixerAudioDevice::CloseVoice(int voice) {
    if (!Valid(voice)) return;
    Mix_HaltChannel(voice);
    voices_[voice] = Voice{};
}

void MixerAudioDevice::Play(int voice, const AudioClip& clip, float volume, bool loop) {
    if (!Valid(voice)) return;
    // Stops the old sound even when the new clip can't be decoded, so the voice then falls silent.
    Mix_HaltChannel(voice);
    Mix_Chunk* chunk = Chunk(clip);
    voices_[voice].chunk = chunk;
    voices_[voice].looping = false;
    if (!chunk) return;
    SetVolume(voice, volume);
    if (Mix_PlayChannel(voice, chunk, loop ? -1 : 0) < 0)
        Log::Warning("can't play " + clip.path() + ": " + Mix_GetError());
    else
        voices_[voice].looping = loop;
    // Mix_PlayChannel unpauses the channel it starts.
    if (paused_) Mix_Pause(voice);
}

void MixerAudioDevice::Stop(int voice) {
    if (!Valid(voice)) return;
    Mix_HaltChannel(voice);
    voices_[voice].looping = false;
}

bool MixerAudioDevice::IsPlaying(int voice) const {
    return Valid(voice) && Mix_Playing(voice) != 0;
}

void MixerAudioDevice::SetVolume(int voice, float volume) {
    if (!Valid(voice)) return;
    // MIX_MAX_VOLUME is 128, so a volume of 0.5 becomes 64.
    Mix_Volume(voice,
               static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void MixerAudioDevice::SetLoop(int voice, bool loop) {
    if (!Valid(voice)) return;
    Voice& v = voices_[voice];
    if (!loop) {
        // A sound playing once is left to finish; only a looping one is cut off.
        if (v.looping) Mix_HaltChannel(voice);
        v.looping = false;
        return;
    }
    if (v.looping || !v.chunk || !IsPlaying(voice)) return;
    // SDL_mixer fixes the loop count when a channel starts: restart it looping. Callers set
    // the loop right after starting, so nothing audible is lost.
    Mix_PlayChannel(voice, v.chunk, -1);
    v.looping = true;
}

void MixerAudioDevice::SetPaused(bool paused) {
    paused_ = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

double MixerAudioDevice::Length(const AudioClip& clip) {
    Mix_Chunk* chunk = Chunk(clip);
    // Chunks are held in the device's own format. Stereo floats take 32 / 8 * 2 = 8 bytes a frame,
    // so 352800 bytes at 44100 Hz last 1 second.
    const int frameBytes = SDL_AUDIO_BITSIZE(format_) / 8 * outputChannels_;
    if (!chunk || frameBytes <= 0 || frequency_ <= 0) return 0;
    return static_cast<double>(chunk->alen) / frameBytes / frequency_;
}

Mix_Chunk* MixerAudioDevice::Chunk(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.file()); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file().c_str());
    if (!chunk) Log::Warning("can't read the sound " + clip.path() + ": " + Mix_GetError());
    // Failures are stored as null too, so an undecodable file is tried and logged once.
    chunks_[clip.file()] = chunk;
    return chunk;
}

bool MixerAudioDevice::Valid(int voice) const {
    return voice >= 0 && voice < static_cast<int>(voices_.size()) && voices_[voice].open;
}

}  // namespace eng
