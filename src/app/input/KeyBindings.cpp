#include "app/input/KeyBindings.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "app/autoplay/AutoPlayer.h"
#include "app/host/GamePause.h"
#include "audio/SoundsManger.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/PicturesFolder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "gameplay/CupControl.h"
#include "gameplay/SceneManager.h"
#include "screens/FailureUI.h"
#include "screens/MainUI.h"
#include "screens/NoticeUI.h"
#include "screens/RankUI.h"
#include "screens/SettingUI.h"
#include "ui/UIManager.h"

namespace QVBaseCore {
namespace {

template <class Screen>
Screen* OpenScreen(UIManager& ui, UIType type) {
    UICache* record = ui.GetUI(type);
    return record && record->isActive ? dynamic_cast<Screen*>(record->UI()) : nullptr;
}

// Taps the button where it is on screen; false when it can't be pressed now.
bool Press(eng::Button* button) {
    eng::Vec3 at;
    if (!button || !AutoPlayer::ButtonPoint(*button, at)) return false;
    eng::Input& input = *eng::Input::Current();
    input.Push({eng::PointerEvent::Type::Down, at.x, at.y});
    input.Push({eng::PointerEvent::Type::Up, at.x, at.y});
    return true;
}

bool AnyModalOpen(UIManager& ui) {
    return ui.IsOpen(UIType::FailureUI) || ui.IsOpen(UIType::SettingUI) ||
           ui.IsOpen(UIType::RankUI);
}

void ToggleFullScreen() {
    auto* render = eng::Engine::Current().GetSystem<eng::RenderSystem>();
    if (eng::Renderer* renderer = render ? render->renderer() : nullptr)
        renderer->SetFullscreen(!renderer->fullscreen());
}

// "ballcascade-2027-01-04_11-40-12.png" in `folder`, with "-2", "-3"... when taken within
// the same second.
std::filesystem::path PictureName(const std::filesystem::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    std::filesystem::path file = folder / fmt::format("ballcascade-{}.png", stamp);
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(file, ec); ++n)
        file = folder / fmt::format("ballcascade-{}-{}.png", stamp, n);
    return file;
}

}  // namespace

bool KeyBindings::SaveScreenshot(UIManager* ui) {
    auto* render = eng::Engine::Current().GetSystem<eng::RenderSystem>();
    const std::filesystem::path folder =
        std::filesystem::path(eng::PicturesFolder::Find()) / kPicturesSubfolder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    bool saved = false;
    std::filesystem::path file;
    if (ec) {
        eng::Log::Error("screenshot: can't make the folder " + folder.string() + ": " +
                        ec.message());
    } else if (render) {
        file = PictureName(folder);
        saved = render->Screenshot(file.string());
    }
    if (saved) eng::Log::Info("screenshot saved: " + file.string());
    if (ui)
        ui->ShowNotice(saved ? "Screenshot saved: " + file.filename().string()
                             : std::string("The screenshot could not be saved"));
    return saved;
}

bool KeyBindings::HandlePauseAndVolume(const std::string& key, UIManager& ui) {
    GamePause* pause = GamePause::Current();
    if (key == "P") {
        if (pause) pause->Toggle();
        return true;
    }
    if (key == "-" || key == "Keypad -" || key == "=" || key == "+" || key == "Keypad +") {
        if (SoundsManger* sounds = SoundsManger::Instance()) {
            const int step =
                key.ends_with('-') ? -SoundsManger::kVolumeStep : SoundsManger::kVolumeStep;
            sounds->SetVolume(sounds->Volume() + step);
            if (auto* settings = OpenScreen<SettingUI>(ui, UIType::SettingUI))
                settings->RefreshUI();
            ui.ShowNotice(fmt::format("Volume {}", sounds->Volume()));
        }
        return true;
    }
    if (!pause || !pause->OverlayShown()) return false;
    // Under the overlay the level stands still: these keys take it down, and the keys that
    // play (steering, the restart) do nothing until then.
    if (key == "Space" || key == "Return" || key == "Keypad Enter" || key == "Escape")
        pause->Resume();
    return key != "M";
}

void KeyBindings::OnEnable() {
    if (eng::Input* input = eng::Input::Current())
        _listener = input->AddKeyListener([this](const eng::KeyEvent& e) { Handle(e); });
}

void KeyBindings::OnDisable() {
    if (eng::Input* input = eng::Input::Current(); input && _listener)
        input->RemoveListener(_listener);
    _listener = 0;
    _holds.clear();
}

bool KeyBindings::Steer(float pixels) {
    UIManager* ui = UIManager::Instance();
    SceneManager* scene = SceneManager::Instance();
    CupControl* cups = scene ? scene->mCup.Get() : nullptr;
    if (!ui || !cups || scene->isOnMoveAnimation || AnyModalOpen(*ui)) return false;
    cups->CupMoveAniamtion(pixels);
    return true;
}

void KeyBindings::Update() {
    eng::Input* input = eng::Input::Current();
    const float step = kSteerSpeed * eng::Engine::Current().time().deltaTime;
    for (Hold& hold : _holds) {
        // A key-up that never came (the window lost the keyboard) ends the hold too.
        if (!input || !input->KeyHeld(hold.key)) continue;
        if (step > 0 && Steer(hold.direction * step)) hold.steered += step;
    }
    std::erase_if(_holds, [input](const Hold& h) { return !input || !input->KeyHeld(h.key); });
}

void KeyBindings::Handle(const eng::KeyEvent& e) {
    // Repeats never act: a held arrow steers from its hold, and every other key acts once.
    if (e.repeat) return;
    const std::string& key = e.key;
    const bool arrow = key == "Left" || key == "Right";
    if (e.type == eng::KeyEvent::Type::Up) {
        // A press too short to steer its least step gets the rest now.
        auto it = std::find_if(_holds.begin(), _holds.end(),
                               [&key](const Hold& h) { return h.key == key; });
        if (it == _holds.end()) return;
        if (it->steered < kSteerStep) Steer(it->direction * (kSteerStep - it->steered));
        _holds.erase(it);
        return;
    }
    if (key == "F11") return ToggleFullScreen();
    if (key == "F12") {
        SaveScreenshot(UIManager::Instance());
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    if (HandlePauseAndVolume(key, *ui)) return;
    auto* failure = OpenScreen<FailureUI>(*ui, UIType::FailureUI);
    auto* rank = OpenScreen<RankUI>(*ui, UIType::RankUI);
    auto* main = OpenScreen<MainUI>(*ui, UIType::MainUI);
    if (key == "Space" || key == "Return" || key == "Keypad Enter") {
        if (failure) {
            Press(failure->mAgain.Get());
        } else if (rank) {
            Press(rank->mNext.Get());
        } else if (!AnyModalOpen(*ui)) {
            eng::Input& input = *eng::Input::Current();
            const eng::Vec3 at = AutoPlayer::kPlayAreaPoint;
            input.Push({eng::PointerEvent::Type::Down, at.x, at.y});
            input.Push({eng::PointerEvent::Type::Up, at.x, at.y});
        }
    } else if (arrow) {
        const float direction = key == "Left" ? -1.0f : 1.0f;
        if (e.type == eng::KeyEvent::Type::Press) {
            Steer(direction * kSteerStep);
        } else if (std::none_of(_holds.begin(), _holds.end(),
                                [&key](const Hold& h) { return h.key == key; })) {
            _holds.push_back({key, direction, 0});
        }
    } else if (key == "Escape") {
        if (ui->IsOpen(UIType::SettingUI))
            ui->TryCloseUI(UIType::SettingUI);
        else if (failure)
            Press(failure->mAgain.Get());
        else if (main && !AnyModalOpen(*ui))
            main->OnSettingButtonEvent();
    } else if (key == "R") {
        if (main && !AnyModalOpen(*ui)) main->OnRestartButtonEvent();
    } else if (key == "M") {
        if (SoundsManger* sounds = SoundsManger::Instance()) {
            sounds->SetEnableSound(!sounds->EnableSound());
            if (auto* settings = OpenScreen<SettingUI>(*ui, UIType::SettingUI))
                settings->RefreshUI();
            ui->ShowNotice(sounds->EnableSound() ? "Sound on" : "Sound off");
        }
    }
}

}  // namespace QVBaseCore
