#pragma once

namespace eng {

// Keeps a mix of many sounds under full scale without the crackle of hard clipping: the gain
// drops at once to whatever holds the loudest sample of a frame at the ceiling, and recovers
// smoothly (exponentially, over `releaseSeconds`) once the burst has passed. Below the ceiling
// samples pass unchanged. One limiter per output stream; not thread-safe (the audio thread
// alone calls it).
class PeakLimiter {
  public:
    explicit PeakLimiter(int sampleRate, float ceiling = 0.9f, float releaseSeconds = 0.08f);

    // Limits `frames` interleaved frames of `channels` float samples in place.
    void Process(float* samples, int frames, int channels);

    float gain() const { return gain_; }

  private:
    float ceiling_;
    float release_;  // per-frame step of the gain back towards 1
    float gain_ = 1;
};

}  // namespace eng
