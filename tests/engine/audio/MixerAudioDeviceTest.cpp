// SDL_mixer on SDL's file-writing audio driver: the real mixing path, no sound card needed.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>

#include "engine/assets/Resources.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/PeakLimiter.h"
#include "fixtures/TestSupport.h"

namespace {

// SDL's "disk" driver: the mixed output goes to a file, in real time.
struct DiskAudio {
    bctest::TempDir dir;
    std::string file = dir / "out.raw";
    DiskAudio() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    ~DiskAudio() {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    // The loudest sample written (the device mixes in 32-bit float).
    float Peak() const {
        const std::string bytes = bctest::ReadFile(file);
        float peak = 0;
        for (size_t i = 0; i + sizeof(float) <= bytes.size(); i += sizeof(float)) {
            float s;
            std::memcpy(&s, bytes.data() + i, sizeof s);
            peak = std::max(peak, std::fabs(s));
        }
        return peak;
    }
};

TEST(MixerAudioDeviceTest, ABurstOfSoundsIsMixedAudiblyAndNeverPastTheCeiling) {
    DiskAudio disk;
    auto split = eng::Resources::Load<eng::AudioClip>("Sounds/split");
    auto drop = eng::Resources::Load<eng::AudioClip>("Sounds/drop");
    {
        std::string error;
        auto device = eng::MixerAudioDevice::Open(error);
        ASSERT_TRUE(device) << error;
        EXPECT_EQ(device->Name(), "mixer");
        EXPECT_NEAR(device->Length(*split), 0.26, 0.001);
        // Sixteen sounds started together and in phase: summed plainly they would reach
        // about four times full scale.
        std::vector<int> voices;
        for (int i = 0; i < 16; ++i) {
            voices.push_back(device->OpenVoice());
            device->Play(voices.back(), i % 2 ? *drop : *split, 1.0f, false);
        }
        // One more, set to loop after its start as music is.
        const int looped = device->OpenVoice();
        device->Play(looped, *drop, 0.1f, false);
        device->SetLoop(looped, true);
        EXPECT_TRUE(device->IsPlaying(voices[0]));
        // The disk driver plays in real time; a loaded machine may take longer than 0.26 s.
        for (int waited = 0; waited < 5000 && device->IsPlaying(voices[0]); waited += 20)
            SDL_Delay(20);
        EXPECT_FALSE(device->IsPlaying(voices[0]));
        EXPECT_FALSE(device->IsPlaying(voices[1]));
        EXPECT_TRUE(device->IsPlaying(looped));
        device->SetLoop(looped, false);
        EXPECT_FALSE(device->IsPlaying(looped));
    }
    const float peak = disk.Peak();
    EXPECT_GT(peak, 0.5f);
    EXPECT_LE(peak, 0.9f + 1e-4f);
}

TEST(PeakLimiterTest, QuietPassesUnchangedLoudIsHeldAtTheCeilingThenReleased) {
    eng::PeakLimiter limiter(1000, 0.9f, 0.01f);
    std::vector<float> quiet = {0.5f, -0.5f, 0.3f, 0.1f};
    limiter.Process(quiet.data(), 2, 2);
    EXPECT_EQ(quiet, (std::vector<float>{0.5f, -0.5f, 0.3f, 0.1f}));

    std::vector<float> loud = {3.0f, -4.0f, 2.0f, 1.0f};
    limiter.Process(loud.data(), 2, 2);
    EXPECT_NEAR(std::fabs(loud[1]), 0.9f, 1e-6f);
    for (float s : loud) EXPECT_LE(std::fabs(s), 0.9f + 1e-6f);

    // 100 ms of silence later (ten release times) the gain is back to nearly 1.
    std::vector<float> silence(200, 0.0f);
    limiter.Process(silence.data(), 100, 2);
    EXPECT_GT(limiter.gain(), 0.99f);
}

}  // namespace
