/*
 * Scales interleaved frames by a gain that is kept between calls, so a recovery runs on smoothly
 * from one buffer to the next. The channels of a frame share one gain, which preserves the balance
 * between them.
 */
#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace eng {

// At 44100 Hz and 0.08 s the gain closes about 1/3528 of its distance to 1 per frame, or some 63%
// within the release time. The lower bounds keep the divisor positive.
PeakLimiter::PeakLimiter(int sampleRate, float ceiling, float releaseSeconds)
    : ceiling_(ceiling),
      release_(1.0f - std::exp(-1.0f / (std::max(releaseSeconds, 1e-3f) *
                                        static_cast<float>(std::max(sampleRate, 1))))) {}

void PeakLimiter::Process(float* samples, int frames, int channels) {
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + static_cast<long>(f) * channels;
        float peak = 0;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
        // Recover towards 1, but never above what keeps this frame under the ceiling.
        gain_ += (1.0f - gain_) * release_;
        // With a ceiling of 0.9, a peak of 1.8 at gain 1 drops the gain to 0.5.
        if (peak * gain_ > ceiling_) gain_ = ceiling_ / peak;
        if (gain_ < 1.0f)
            for (int c = 0; c < channels; ++c) frame[c] *= gain_;
    }
}

}  // namespace eng
