// The silent device keeps time like a sound card, so pools behave as they would with sound.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "fixtures/TestSupport.h"

namespace {

struct SilentAudioDeviceTest : ::testing::Test {
    double now = 0;
    // The device gets its time only through this lambda, so a test moves time by assigning `now`
    // and never waits. `now` is declared first and therefore already holds 0 when the device is
    // built.
    eng::SilentAudioDevice device{[this] { return now; }};
    std::shared_ptr<eng::AudioClip> drop = eng::Resources::Load<eng::AudioClip>("Sounds/drop");
};

TEST_F(SilentAudioDeviceTest, AVoicePlaysForItsClipsLengthThenFallsIdle) {
    ASSERT_TRUE(drop);
    const double length = device.Length(*drop);
    EXPECT_NEAR(length, 0.075, 0.001);
    const int voice = device.OpenVoice();
    device.Play(voice, *drop, 1, false);
    // With a length of about 0.075 s these two moments are about 0.07425 and 0.07575, one percent
    // either side of the end.
    now = length * 0.99;
    EXPECT_TRUE(device.IsPlaying(voice));
    now = length * 1.01;
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST_F(SilentAudioDeviceTest, StopEndsAndLoopNeverEnds) {
    const int voice = device.OpenVoice();
    device.Play(voice, *drop, 1, true);
    // More than a thousand times the clip's length, so only looping can explain a voice that still
    // plays.
    now = 100;
    EXPECT_TRUE(device.IsPlaying(voice));
    device.Stop(voice);
    EXPECT_FALSE(device.IsPlaying(voice));

    // A loop switched on after the start keeps the voice playing past the clip's end.
    device.Play(voice, *drop, 1, false);
    // `now` is still 100 here, before the clip's end at about 100.075, so the loop is set on a
    // voice that has not yet fallen idle.
    device.SetLoop(voice, true);
    now = 200;
    EXPECT_TRUE(device.IsPlaying(voice));
}

TEST_F(SilentAudioDeviceTest, APauseHoldsEveryVoiceAndItsEndMovesOnByThePause) {
    const double length = device.Length(*drop);
    const int playing = device.OpenVoice();
    const int startedWhilePaused = device.OpenVoice();
    device.Play(playing, *drop, 1, false);
    now = length / 2;
    device.SetPaused(true);
    device.SetPaused(true);  // a second pause must not move the start of the first
    now = 10;
    device.Play(startedWhilePaused, *drop, 1, false);
    now = 50;
    EXPECT_TRUE(device.IsPlaying(playing));
    device.SetPaused(false);
    // Half the clip was left at the pause; the one started during it hasn't run at all.
    now = 50 + length * 0.49;
    EXPECT_TRUE(device.IsPlaying(playing));
    now = 50 + length * 0.51;
    EXPECT_FALSE(device.IsPlaying(playing));
    EXPECT_TRUE(device.IsPlaying(startedWhilePaused));
    now = 50 + length * 1.01;
    EXPECT_FALSE(device.IsPlaying(startedWhilePaused));
}

TEST_F(SilentAudioDeviceTest, VolumeIsClampedAndClosedVoicesAreReused) {
    const int a = device.OpenVoice();
    const int b = device.OpenVoice();
    EXPECT_NE(a, b);
    device.Play(a, *drop, 3.0f, false);
    EXPECT_FLOAT_EQ(device.Volume(a), 1.0f);
    device.SetVolume(a, -1);
    EXPECT_FLOAT_EQ(device.Volume(a), 0.0f);
    device.CloseVoice(a);
    EXPECT_FALSE(device.IsPlaying(a));
    // The closed voice's number is handed out again, while `b` is still open and keeps its own.
    EXPECT_EQ(device.OpenVoice(), a);
}

// Every device of a process (one a run, in a batch) shares what was read of a file, and a file
// rewritten meanwhile is read again: a stale length would keep a pool's players busy for the
// old sound's time, or free them early.
TEST(SilentAudioDeviceLengths, AFileRewrittenBetweenDevicesIsReadAgain) {
    bctest::TempDir dir;
    const std::filesystem::path sounds = std::filesystem::path(BC_SOURCE_ASSETS) / "Sounds";
    const eng::AudioClip clip("Sounds/clip", dir / "clip.wav");
    const struct {
        const char* source;
        double length;
    } cases[] = {{"drop.wav", 0.075}, {"split.wav", 0.26}, {"drop.wav", 0.075}};
    for (const auto& c : cases) {
        std::filesystem::copy_file(sounds / c.source, clip.file(),
                                   std::filesystem::copy_options::overwrite_existing);
        eng::SilentAudioDevice device{[] { return 0.0; }};
        EXPECT_NEAR(device.Length(clip), c.length, 0.01) << c.source;
    }
    std::filesystem::remove(clip.file());
    eng::SilentAudioDevice device{[] { return 0.0; }};
    EXPECT_EQ(device.Length(clip), 0) << "a file gone is no sound";
}

TEST(AudioSourceTest, AnEngineWithoutAudioGetsTheSilentDeviceAndPlayersKeepTheVirtualClock) {
    eng::Engine engine;
    engine.SetDrawEnabled(false);
    auto* player = eng::GameObject::Create("Player")->AddComponent<eng::AudioSource>();
    player->SetClip(eng::Resources::Load<eng::AudioClip>("Sounds/split"));
    player->Play();
    EXPECT_EQ(eng::AudioSystem::Of(engine).device().Name(), "silent");
    EXPECT_TRUE(player->isPlaying());
    for (int i = 0; i < 20; ++i) engine.Frame(1.0 / 60);  // 0.33 s, past the clip's 0.26 s
    EXPECT_FALSE(player->isPlaying());

    // Started again with no frame run before the check, so the clip cannot simply have run out by
    // then.
    player->Play();
    player->gameObject()->SetActive(false);  // disabling a player stops it
    EXPECT_FALSE(player->isPlaying());
}

}  // namespace
