#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

// What plays sound: a set of voices, each playing at most one clip at a time. A voice is what
// an AudioSource talks to; "is playing" and volume are the voice's.
//
// Contract shared by every back end:
//  - OpenVoice hands out a voice that stays valid until CloseVoice; voices never share state.
//  - Play replaces whatever the voice was playing and starts `clip` from its beginning.
//  - IsPlaying is true from Play until the clip has run its length once (never, while
//    looping), or until Stop; a clip that can't be decoded does not play (logged once).
//  - SetVolume (0 to 1, clamped) takes effect at once, also on a sound already playing.
//  - SetLoop(true) on a playing voice keeps it playing and makes it repeat from then on;
//    SetLoop(false) on a looping voice stops it (neither back end knows where the pass is).
//  - SetPaused(true) holds every voice where it is (still "playing", heard no more and not
//    running out); SetPaused(false) goes on from there. A Play while paused waits for the resume
//    with the others.
// Main thread only.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    virtual int OpenVoice() = 0;
    virtual void CloseVoice(int voice) = 0;
    virtual void Play(int voice, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetLoop(int voice, bool loop) = 0;
    virtual void SetPaused(bool paused) = 0;
    // The clip's length in seconds (0 when it can't be decoded).
    virtual double Length(const AudioClip& clip) = 0;
    // "mixer" or "silent", for the log and tests.
    virtual std::string Name() const = 0;

  protected:
    // Voice bookkeeping shared by the back ends: reopens the first closed slot of `voices`
    // (a Voice has a bool `open`), or appends one; returns its index.
    template <class Voice>
    static int OpenSlot(std::vector<Voice>& voices) {
        for (size_t i = 0; i < voices.size(); ++i)
            if (!voices[i].open) {
                voices[i] = Voice{.open = true};
                return static_cast<int>(i);
            }
        voices.push_back(Voice{.open = true});
        return static_cast<int>(voices.size() - 1);
    }
};

}  // namespace eng
