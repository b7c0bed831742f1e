// The sound manager: its pool, its clip cache and its persistent switches.
#include <SDL.h>
#include <gtest/gtest.h>

#include "audio/SoundsManger.h"
#include "core/UtilsLog.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "fixtures/TestSupport.h"

namespace {

using QVBaseCore::AudioSourceType;
using QVBaseCore::SoundsManger;

constexpr double kFrame = 1.0 / 60;

// The game's debug lines switched on while it lives.
struct UtilsLogOn {
    UtilsLogOn() { QVBaseCore::UtilsLog::isDebug = true; }
    ~UtilsLogOn() { QVBaseCore::UtilsLog::isDebug = false; }
};

struct SoundsMangerTest : ::testing::Test {
    bctest::TempDir dataDir;
    eng::Engine engine;
    eng::GameObject* root = nullptr;
    eng::AudioSource* item = nullptr;

    SoundsMangerTest() {
        static const bool registered = [] {
            eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
            return true;
        }();
        (void)registered;
        eng::Application::SetDataPath(dataDir.path());
        eng::PlayerPrefs::Reload();
        engine.SetDrawEnabled(false);
    }
    ~SoundsMangerTest() override {
        eng::Application::SetDataPath("");
        eng::PlayerPrefs::Reload();
    }

    // The start scene's arrangement: the manager, its template player and the players' root.
    // `preset` fills the clip cache as a template could.
    SoundsManger* Make(std::vector<std::shared_ptr<eng::AudioClip>> preset = {}) {
        root = eng::GameObject::Create("SoundsManger");
        root->SetActive(false);  // wake the manager once its fields are set, as a template does
        item = eng::GameObject::Create("AudioItem", root)->AddComponent<eng::AudioSource>();
        eng::GameObject* players = eng::GameObject::Create("Players", root);
        auto* sounds = root->AddComponent<SoundsManger>();
        sounds->mAsItem.Reset(item);
        sounds->mItemRoot.Reset(&players->transform());
        sounds->mSoundGroup = std::move(preset);
        root->SetActive(true);
        return sounds;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
};

TEST_F(SoundsMangerTest, SwitchesStartOnAndPersistUnderTheirKeys) {
    SoundsManger* sounds = Make();
    EXPECT_TRUE(sounds->EnableShake());
    EXPECT_TRUE(sounds->EnableSound());
    EXPECT_TRUE(sounds->EnableMusic());
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("Key_Sound"));  // reading writes nothing

    sounds->SetEnableSound(false);
    sounds->SetEnableShake(false);
    sounds->SetEnableMusic(true);  // written even when unchanged
    EXPECT_EQ(eng::PlayerPrefs::GetInt("Key_Sound", -1), 0);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("Key_Shake", -1), 0);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("Key_Music", -1), 1);

    // A later start reads them back; a stored value other than 1 reads as off.
    eng::PlayerPrefs::SetInt("Key_Music", 2);
    eng::PlayerPrefs::Reload();
    SoundsManger* again = Make();
    EXPECT_FALSE(again->EnableSound());
    EXPECT_FALSE(again->EnableShake());
    EXPECT_FALSE(again->EnableMusic());
}

TEST_F(SoundsMangerTest, ThePoolGrowsOnlyWhenAllPlayAndReusesTheFirstIdlePlayer) {
    SoundsManger* sounds = Make();
    sounds->PlaySound(AudioSourceType::drop, true, 1.0f);
    sounds->PlaySound(AudioSourceType::drop, true, 1.0f);
    ASSERT_EQ(sounds->Players().size(), 2u);
    EXPECT_TRUE(sounds->Players()[0]->isPlaying());
    EXPECT_TRUE(sounds->Players()[1]->isPlaying());
    EXPECT_EQ(sounds->Players()[0]->gameObject()->parent()->name(), "Players");

    Frames(6);  // 0.1 s: both 75 ms ticks are over
    sounds->PlaySound(AudioSourceType::split, true, 1.0f);
    EXPECT_EQ(sounds->Players().size(), 2u);
    EXPECT_TRUE(sounds->Players()[0]->isPlaying());
    EXPECT_EQ(sounds->Players()[0]->clip()->name(), "split");
    EXPECT_FALSE(sounds->Players()[1]->isPlaying());
    // The music player is its own copy, not one of the pool.
    ASSERT_NE(sounds->MusicPlayer(), nullptr);
    EXPECT_NE(sounds->MusicPlayer(), sounds->Players()[0].Get());
}

TEST_F(SoundsMangerTest, TurningSoundOffSilencesPlayingSoundsAndOnRestoresFullVolume) {
    SoundsManger* sounds = Make();
    sounds->PlaySound(AudioSourceType::finish2, true, 0.4f);
    eng::AudioSource* player = sounds->Players()[0].Get();
    EXPECT_FLOAT_EQ(player->volume(), 0.4f);

    sounds->SetEnableSound(false);
    EXPECT_FLOAT_EQ(player->volume(), 0.0f);
    EXPECT_TRUE(player->isPlaying());  // it runs on, silently

    sounds->PlaySound(AudioSourceType::drop, true, 1.0f);  // off: started at volume 0
    EXPECT_FLOAT_EQ(sounds->Players()[1]->volume(), 0.0f);

    sounds->SetEnableSound(true);
    for (auto& p : sounds->Players()) EXPECT_FLOAT_EQ(p->volume(), SoundsManger::SoundVolume);
    EXPECT_FLOAT_EQ(sounds->MusicPlayer()->volume(), 1.0f);  // music is not touched
}

TEST_F(SoundsMangerTest, TheVolumeScalesEverySoundAndTheMusicAndIsKeptInSteps) {
    SoundsManger* sounds = Make();
    EXPECT_EQ(sounds->Volume(), 100);
    sounds->PlaySound(AudioSourceType::finish2, true, 0.4f);
    sounds->PlayMusic(AudioSourceType::finish1);
    eng::AudioSource* player = sounds->Players()[0].Get();

    sounds->SetVolume(50);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("Key_Volume", -1), 50);
    EXPECT_FLOAT_EQ(player->volume(), 0.5f * SoundsManger::SoundVolume);  // playing: at once
    EXPECT_FLOAT_EQ(sounds->MusicPlayer()->volume(), 0.5f * SoundsManger::BGVolume);
    sounds->PlaySound(AudioSourceType::drop, true, 0.4f);
    EXPECT_FLOAT_EQ(sounds->Players()[1]->volume(), 0.2f);

    // Sound off is silent at any volume, and on again comes back at the volume.
    sounds->SetEnableSound(false);
    sounds->SetVolume(80);
    EXPECT_FLOAT_EQ(player->volume(), 0.0f);
    sounds->SetEnableSound(true);
    EXPECT_FLOAT_EQ(player->volume(), 0.8f);

    // Set or stored, a volume is clamped and put on a step.
    const std::pair<int, int> cases[] = {{-30, 0}, {0, 0}, {54, 50}, {55, 60}, {250, 100}};
    for (auto [given, kept] : cases) {
        sounds->SetVolume(given);
        EXPECT_EQ(sounds->Volume(), kept) << given;
        eng::PlayerPrefs::SetInt("Key_Volume", given);
        eng::PlayerPrefs::Reload();
        EXPECT_EQ(Make()->Volume(), kept) << given;
    }
}

// The take the next drop is heard as ("" for the drop itself); the clip played stays "drop".
std::string NextDrop(SoundsManger& sounds) {
    eng::AudioSource* player = sounds.GetFreePlayer();  // the one the sound takes
    sounds.PlaySound(AudioSourceType::drop, true, 1.0f);
    EXPECT_EQ(player->clip()->name(), "drop");
    return player->take() ? player->take()->name() : "";
}

TEST_F(SoundsMangerTest, ARunOfDropsClimbsItsTakesAndStartsAgainAfterAGapButNotAPause) {
    SoundsManger* sounds = Make();
    std::vector<std::string> heard;
    for (int n = 0; n < 85; ++n) {
        heard.push_back(NextDrop(*sounds));
        Frames(1);
    }
    const std::pair<int, std::string> cases[] = {
        {0, ""}, {9, ""}, {10, "drop_1"}, {35, "drop_3"}, {79, "drop_7"}, {80, ""}, {84, ""}};
    for (const auto& [n, take] : cases) EXPECT_EQ(heard[n], take) << "drop " << n;

    // A pause between two drops keeps the run; a gap of game time ends it.
    for (int n = 85; n < 90; ++n) {  // the run is at 90: the 10th step
        NextDrop(*sounds);
        Frames(1);
    }
    engine.HoldGameTime(true);
    Frames(120);
    engine.HoldGameTime(false);
    EXPECT_EQ(NextDrop(*sounds), "drop_1");
    Frames(static_cast<int>(SoundsManger::kDropRunGap * 60) + 1);
    EXPECT_EQ(NextDrop(*sounds), "");
    // Takes last as long as their clip: a drop a frame keeps five 75 ms drops going, no more.
    EXPECT_EQ(sounds->Players().size(), 5u);
}

TEST_F(SoundsMangerTest, EachStarHasItsChordAndAMissingTakeSoundsAsItsClip) {
    SoundsManger* sounds = Make();
    const std::pair<int, std::string> cases[] = {
        {0, ""}, {1, "star_1"}, {2, "star_2"}, {7, "star_2"}, {-1, ""}};
    for (const auto& [index, take] : cases) {
        eng::AudioSource* player = sounds->GetFreePlayer();
        sounds->PlayStar(index);
        EXPECT_EQ(player->clip()->name(), "star") << index;
        EXPECT_EQ(player->take() ? player->take()->name() : "", take) << index;
    }

    // A clip with no takes beside it (the template's own) plays itself, said once.
    bctest::LogCapture log;
    auto preset = std::make_shared<eng::AudioClip>(
        "Preset/drop", eng::Resources::Load<eng::AudioClip>("Sounds/split")->file());
    SoundsManger* other = Make({preset});
    std::vector<std::string> heard;
    for (int n = 0; n < 25; ++n) heard.push_back(NextDrop(*other));
    EXPECT_EQ(heard, std::vector<std::string>(25, ""));
    EXPECT_EQ(log.Matching("Preset/drop_1 is missing").size(), 1u);
    EXPECT_EQ(log.Matching("Preset/drop_2 is missing").size(), 1u);
}

TEST_F(SoundsMangerTest, MusicLoopsOnItsOwnPlayerAndFollowsItsSwitch) {
    SoundsManger* sounds = Make();
    sounds->PlayMusic(AudioSourceType::finish1);
    eng::AudioSource* music = sounds->MusicPlayer();
    EXPECT_TRUE(music->loop());
    Frames(120);  // two seconds: past the clip's one
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(sounds->Players().empty());

    sounds->SetEnableMusic(false);
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
    sounds->SetEnableMusic(true);
    EXPECT_FLOAT_EQ(music->volume(), SoundsManger::BGVolume);
}

TEST_F(SoundsMangerTest, AMissingClipIsLoggedEveryTimeAndStillTakesAPlayer) {
    bctest::TempDir assets;
    bctest::WriteFile(assets / "Sounds/readme.txt", "no clips here");
    eng::Resources::SetRoot(assets.path());
    UtilsLogOn debug;
    bctest::LogCapture log;
    SoundsManger* sounds = Make();
    sounds->PlaySound(AudioSourceType::drop, true, 1.0f);
    sounds->PlaySound(AudioSourceType::drop, true, 1.0f);
    sounds->PlayMusic(AudioSourceType::drop);
    eng::Resources::SetRoot(BC_SOURCE_ASSETS);

    EXPECT_EQ(log.Matching("[APP]:未找到资源：drop").size(), 3u);
    // Nothing played, so the first player was idle again for the second sound.
    ASSERT_EQ(sounds->Players().size(), 1u);
    EXPECT_FALSE(sounds->Players()[0]->isPlaying());
    EXPECT_FALSE(sounds->MusicPlayer()->isPlaying());
    EXPECT_TRUE(sounds->mSoundGroup.empty());
}

TEST_F(SoundsMangerTest, ClipsAreLoadedOnceAndAPresetClipNeedsNoLoad) {
    // A clip of the template, not from "Sounds/": found by its name alone.
    auto preset = std::make_shared<eng::AudioClip>(
        "Preset/drop", eng::Resources::Load<eng::AudioClip>("Sounds/split")->file());
    SoundsManger* sounds = Make({preset});
    EXPECT_EQ(sounds->GetClip("drop"), preset);
    EXPECT_EQ(sounds->GetClip("Drop"), nullptr);  // names are exact

    const auto split = sounds->GetClip("split");
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(sounds->mSoundGroup.size(), 2u);
    EXPECT_EQ(sounds->GetClip("split"), split);
    EXPECT_EQ(sounds->mSoundGroup.size(), 2u);
}

TEST_F(SoundsMangerTest, ATemplatePlayerOnTheManagersOwnObjectIsRefusedNotCopiedForEver) {
    bctest::LogCapture log;
    eng::GameObject* self = eng::GameObject::Create("SoundsManger");
    self->SetActive(false);
    auto* sounds = self->AddComponent<SoundsManger>();
    sounds->mAsItem.Reset(self->AddComponent<eng::AudioSource>());
    self->SetActive(true);
    sounds->PlaySound(AudioSourceType::drop, true, 1.0f);
    EXPECT_EQ(sounds->MusicPlayer(), nullptr);
    EXPECT_TRUE(sounds->Players().empty());
    EXPECT_EQ(self->childCount(), 0u);
    EXPECT_FALSE(log.Matching("must not be on the manager's own object").empty());
}

// The vibration on a desktop: a connected pad (SDL's virtual one here) rumbles and the view
// shakes; the camera itself never moves. With the switch off, neither.
TEST_F(SoundsMangerTest, ShakeRumblesThePadAndShakesTheViewOnlyWithTheSwitchOn) {
    ASSERT_TRUE(eng::Gamepads::Start());
    std::vector<int> rumbles;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.userdata = &rumbles;
    desc.Rumble = [](void* userdata, Uint16 low, Uint16) {
        static_cast<std::vector<int>*>(userdata)->push_back(low);
        return 0;
    };
    ASSERT_GE(SDL_JoystickAttachVirtualEx(&desc), 0) << SDL_GetError();
    eng::Input input;
    for (SDL_Event e; SDL_PollEvent(&e);) eng::Gamepads::Handle(e, input);
    ASSERT_EQ(eng::Gamepads::Connected(), 1);

    eng::GameObject* view = eng::GameObject::Create("Main Camera");
    view->SetTag("MainCamera");
    auto* camera = view->AddComponent<eng::Camera>();
    view->transform().SetPosition({1.25f, -3.5f, -10});
    const eng::Vec3 place = view->transform().position();
    const eng::ScreenProjection still = camera->Projection();
    SoundsManger* sounds = Make();

    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "switch on" : "switch off");
        sounds->SetEnableShake(on);
        rumbles.clear();
        sounds->Shake();
        EXPECT_EQ(rumbles.size(), on ? 1u : 0u);
        bool moved = false;
        for (int f = 0; f < 30; ++f) {
            Frames(1);
            moved = moved || camera->Projection().originX != still.originX ||
                    camera->Projection().originY != still.originY;
            EXPECT_EQ(view->transform().position(), place) << "frame " << f;
            EXPECT_LE(std::abs(camera->ShakeOffset().y), 0.01f * 2 * camera->orthographicSize);
        }
        EXPECT_EQ(moved, on);
        // Over after its quarter second: drawn exactly as before.
        EXPECT_EQ(camera->Projection().originX, still.originX);
        EXPECT_EQ(camera->Projection().originY, still.originY);
    }
    eng::Gamepads::CloseAll();
}

}  // namespace
