/*
 * Works out what a sound card would be doing without running anything: starting a clip stores the
 * clock time at which it ends, and a voice's state is found by comparing that time with the clock
 * when asked. Calls that take a voice number look it up with Find, so a closed or out-of-range
 * number has no effect. Clip lengths come from decoding the file and are cached per device and
 * process-wide.
 */
#include "engine/audio/SilentAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace eng {

SilentAudioDevice::SilentAudioDevice(Clock clock) : clock_(std::move(clock)) {
    if (!clock_)
        clock_ = [] {
            // Looked up at each reading, so the device may be built before the engine; with no
            // engine the time stands at 0.
            Engine* engine = Engine::CurrentOrNull();
            return engine ? engine->time().realTime : 0.0;
        };
}

int SilentAudioDevice::OpenVoice() {
    return OpenSlot(voices_);
}

void SilentAudioDevice::CloseVoice(int voice) {
    if (Voice* v = Find(voice)) *v = Voice{};
}

void SilentAudioDevice::Play(int voice, const AudioClip& clip, float volume, bool loop) {
    Voice* v = Find(voice);
    if (!v) return;
    const double length = Length(clip);
    v->volume = std::clamp(volume, 0.0f, 1.0f);
    v->loop = loop;
    // A clip of length 0 must not start, or with `loop` set it would count as playing until
    // stopped.
    v->playing = length > 0;
    // Also right while paused: paused at 10, a 2 s clip gets the end 12, and resuming at 15 moves
    // it to 17.
    v->end = Now() + length;
}

void SilentAudioDevice::Stop(int voice) {
    if (Voice* v = Find(voice)) v->playing = false;
}

bool SilentAudioDevice::IsPlaying(int voice) const {
    const Voice* v = Find(voice);
    return v && v->playing && (v->loop || Now() < v->end);
}

void SilentAudioDevice::SetVolume(int voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void SilentAudioDevice::SetLoop(int voice, bool loop) {
    Voice* v = Find(voice);
    if (!v) return;
    // Taking the loop off ends the sound at once, not at the end of the current pass.
    if (v->loop && !loop) v->playing = false;
    v->loop = loop;
}

double SilentAudioDevice::Now() const {
    return pausedAt_ ? *pausedAt_ : clock_();
}

void SilentAudioDevice::SetPaused(bool paused) {
    // A second pause must not move pausedAt_, or the time already held would be lost.
    if (paused == pausedAt_.has_value()) return;
    if (paused) {
        pausedAt_ = clock_();
        return;
    }
    // Every voice ends as much later as the pause lasted.
    const double held = clock_() - *pausedAt_;
    pausedAt_.reset();
    for (Voice& v : voices_) v.end += held;
}

float SilentAudioDevice::Volume(int voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

namespace {

// Lengths read so far in this process, by file, with the file's size and time of change when
// read: every run of a batch opens a device of its own, and reading a clip's length decodes
// the whole file. A file changed since is read again; one that can't be read is tried (and
// its warning logged) by each device.
struct ReadLength {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type changed;
    double length = 0;
};
std::map<std::string, ReadLength>& ReadLengths() {
    static std::map<std::string, ReadLength> lengths;
    return lengths;
}

}  // namespace

double SilentAudioDevice::Length(const AudioClip& clip) {
    if (auto it = lengths_.find(clip.file()); it != lengths_.end()) return it->second;
    std::error_code sizeError, timeError;
    const std::uintmax_t size = std::filesystem::file_size(clip.file(), sizeError);
    const auto changed = std::filesystem::last_write_time(clip.file(), timeError);
    // Without both size and time a cached length can't be checked, so the shared cache is neither
    // read nor filled.
    const bool known = !sizeError && !timeError;
    if (known)
        if (auto it = ReadLengths().find(clip.file());
            it != ReadLengths().end() && it->second.size == size && it->second.changed == changed)
            return lengths_[clip.file()] = it->second.length;
    double length = 0;
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(clip.file().c_str(), &spec, &buffer, &bytes)) {
        // 16-bit stereo has 16 / 8 * 2 = 4 bytes a frame, so 176400 bytes at 44100 Hz last 1 s.
        const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
        if (frameBytes > 0 && spec.freq > 0)
            length = static_cast<double>(bytes) / frameBytes / spec.freq;
        SDL_FreeWAV(buffer);
        if (known) ReadLengths()[clip.file()] = {size, changed, length};
    } else {
        Log::Warning("can't read the sound " + clip.path() + ": " + SDL_GetError());
    }
    // A failure is kept too, as 0, so this device tries and warns once per file.
    lengths_[clip.file()] = length;
    return length;
}

SilentAudioDevice::Voice* SilentAudioDevice::Find(int voice) {
    if (voice < 0 || voice >= static_cast<int>(voices_.size()) || !voices_[voice].open)
        return nullptr;
    return &voices_[voice];
}

const SilentAudioDevice::Voice* SilentAudioDevice::Find(int voice) const {
    return const_cast<SilentAudioDevice*>(this)->Find(voice);
}

}  // namespace eng
