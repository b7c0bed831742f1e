/*
 * Maps keys and pad buttons to steering, screen buttons, pause, volume, sound and pictures.
 * Listeners registered in OnEnable receive the events; a single press acts at once, while a held
 * direction is stored as a hold that Update turns into movement every frame. Many pad buttons are
 * passed on as key events, so both devices share the rules in Handle. Screen buttons are pressed
 * by queuing pointer events at their position, the way a real tap would arrive. OnDisable drops
 * the listeners, the holds and the focus together.
 */
#include "app/input/KeyBindings.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "app/TrFormat.h"
#include "app/autoplay/AutoPlayer.h"
#include "app/host/GamePause.h"
#include "audio/SoundsManger.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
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
#include "services/AdOverlay.h"
#include "services/AdSdkManager.h"
#include "services/IronSourceSDKManager.h"
#include "services/mediation/SimulatedMediation.h"
#include "ui/UIManager.h"

namespace QVBaseCore {
namespace {

// Null when the screen has no record, isn't active or isn't of the requested class, so callers
// need just one test.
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
    // The button isn't called directly: the tap is queued and takes effect when the input is
    // processed. A current input must exist, which holds for the callers here as they run from its
    // listeners.
    input.Push({eng::PointerEvent::Type::Down, at.x, at.y});
    input.Push({eng::PointerEvent::Type::Up, at.x, at.y});
    return true;
}

// Tells whether a screen that takes over from the play field is open. The main screen and notices
// don't count, so steering goes on beneath a notice.
bool AnyModalOpen(UIManager& ui) {
    return ui.IsOpen(UIType::FailureUI) || ui.IsOpen(UIType::SettingUI) ||
           ui.IsOpen(UIType::RankUI);
}

// A pad has no pointer for an advertisement's close mark: while a card is up, A and B press the
// mark once it shows (before that they do nothing, as a press beside the mark would). True
// while a card is up.
bool PressAdCloseMark() {
    auto* ads = dynamic_cast<IronSourceSDKManager*>(AdSdkManager::instance());
    auto* sdk = ads ? dynamic_cast<mediation::SimulatedMediation*>(ads->sdk()) : nullptr;
    if (!sdk) return false;
    const auto shown = sdk->Snapshot();
    if (shown.format == mediation::SimulatedMediation::Format::None) return false;
    // The countdown still runs: true swallows the press, so it can't reach a button under the
    // card.
    if (shown.secondsLeft > 0) return true;
    const auto& id = eng::Application::identity();
    // The layout is computed for the identity's size, and the mark's position is pushed unchanged
    // as a pointer position.
    const auto layout =
        AdOverlay::Layout::For(static_cast<float>(id.width), static_cast<float>(id.height));
    eng::Input& input = *eng::Input::Current();
    input.Push({eng::PointerEvent::Type::Down, layout.markX, layout.markY});
    input.Push({eng::PointerEvent::Type::Up, layout.markX, layout.markY});
    return true;
}

void ToggleFullScreen() {
    auto* render = eng::Engine::Current().GetSystem<eng::RenderSystem>();
    // Without a render system or a renderer the key does nothing.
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
    // The error overload returns false when the file can't be examined, which ends the search
    // instead of throwing. The third picture within one second gets "-3".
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
    // A missing folder and a missing render system both leave `saved` false, so the player gets
    // the failure notice either way.
    if (ec) {
        eng::Log::Error("screenshot: can't make the folder " + folder.string() + ": " +
                        ec.message());
    } else if (render) {
        file = PictureName(folder);
        saved = render->Screenshot(file.string());
    }
    if (saved) eng::Log::Info("screenshot saved: " + file.string());
    // Without a UI manager the picture is still taken; only the notice is left out.
    if (ui)
        ui->ShowNotice(saved ? TrFormat("Screenshot saved: {0}", file.filename().string())
                             : eng::Tr("The screenshot could not be saved"));
    return saved;
}

// Returns true when the key is used up, and Handle then stops. It runs ahead of the game's own
// keys so that a paused level can't be played.
bool KeyBindings::HandlePauseAndVolume(const std::string& key, UIManager& ui) {
    GamePause* pause = GamePause::Current();
    if (key == "P") {
        if (pause) pause->Toggle();
        return true;
    }
    if (key == "-" || key == "Keypad -" || key == "=" || key == "+" || key == "Keypad +") {
        if (SoundsManger* sounds = SoundsManger::Instance()) {
            // The last character covers both "-" and "Keypad -"; the other names, "=" among them,
            // turn the volume up.
            const int step =
                key.ends_with('-') ? -SoundsManger::kVolumeStep : SoundsManger::kVolumeStep;
            sounds->SetVolume(sounds->Volume() + step);
            // An open settings screen has to be refreshed to show the change. The notice reads the
            // volume back, so it shows what was kept, not what was asked for.
            if (auto* settings = OpenScreen<SettingUI>(ui, UIType::SettingUI))
                settings->RefreshUI();
            ui.ShowNotice(TrFormat("Volume {0}", sounds->Volume()));
        }
        return true;
    }
    if (!pause || !pause->OverlayShown()) return false;
    // Under the overlay the level stands still: these keys take it down, and the keys that
    // play (steering, the restart) do nothing until then.
    if (key == "Space" || key == "Return" || key == "Keypad Enter" || key == "Escape")
        pause->Resume();
    // True also for the key that has just resumed the game, so the Space that takes down the
    // overlay doesn't tap the play area as well. M is let through, as the sound can be switched
    // while paused.
    return key != "M";
}

void KeyBindings::OnEnable() {
    if (eng::Input* input = eng::Input::Current())
        _listener = input->AddKeyListener([this](const eng::KeyEvent& e) { Handle(e); });
    if (eng::Input* input = eng::Input::Current())
        _padListener = input->AddPadListener([this](const eng::PadEvent& e) { HandlePad(e); });
    _focus.Attach();
}

void KeyBindings::OnDisable() {
    if (eng::Input* input = eng::Input::Current(); input && _listener)
        input->RemoveListener(_listener);
    _listener = 0;
    // Without this a direction held while the bindings go off could steer again once they come
    // back.
    _holds.clear();
    if (eng::Input* input = eng::Input::Current(); input && _padListener)
        input->RemoveListener(_padListener);
    _padListener = 0;
    _padHolds.clear();
    _focus.Detach();
    _focus.Clear();
}

// Moves the cups sideways, negative to the left. False when there is nothing to move, the scene is
// in its move animation or a modal screen is open; callers count distance only on true.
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
        // `steered` grows by the distance without its sign, so Handle can compare it with the
        // least step on release.
        if (step > 0 && Steer(hold.direction * step)) hold.steered += step;
    }
    // Erased after the loop, as removing holds inside it would invalidate the iteration. A missing
    // input drops them all.
    std::erase_if(_holds, [input](const Hold& h) { return !input || !input->KeyHeld(h.key); });
    UpdatePad();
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
        // Tops the movement up to one full step. If the step were 30 pixels and the hold had
        // covered 12, the release would add 18.
        if (it->steered < kSteerStep) Steer(it->direction * (kSteerStep - it->steered));
        _holds.erase(it);
        return;
    }
    // This key and F12 come before the test for a UI manager, so they work without one.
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
        // The failure screen comes before the rank screen. With neither open and no other modal in
        // the way, the key taps the play area.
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
        // A Press stands alone, with no release to wait for, so it steers its whole step now. A
        // Down only starts a hold; the test for an existing one keeps a doubled Down from steering
        // twice as fast.
        if (e.type == eng::KeyEvent::Type::Press) {
            Steer(direction * kSteerStep);
        } else if (std::none_of(_holds.begin(), _holds.end(),
                                [&key](const Hold& h) { return h.key == key; })) {
            _holds.push_back({key, direction, 0});
        }
    } else if (key == "Escape") {
        // Settings close first, even when another screen is open too. Settings open from here only
        // over the main screen with no modal up.
        if (ui->IsOpen(UIType::SettingUI))
            ui->TryCloseUI(UIType::SettingUI);
        else if (failure)
            Press(failure->mAgain.Get());
        else if (rank)
            Press(rank->mNext.Get());  // its one way on; nothing until Next shows
        else if (main && !AnyModalOpen(*ui))
            main->OnSettingButtonEvent();
    } else if (key == "R") {
        if (main && !AnyModalOpen(*ui)) main->OnRestartButtonEvent();
    } else if (key == "M") {
        if (SoundsManger* sounds = SoundsManger::Instance()) {
            sounds->SetEnableSound(!sounds->EnableSound());
            if (auto* settings = OpenScreen<SettingUI>(*ui, UIType::SettingUI))
                settings->RefreshUI();
            ui->ShowNotice(sounds->EnableSound() ? eng::Tr("Sound on") : eng::Tr("Sound off"));
        }
    }
}

void KeyBindings::HandlePad(const eng::PadEvent& e) {
    using Type = eng::PadEvent::Type;
    if (e.type == Type::Axis) return;  // read each frame, in UpdatePad
    const std::string& button = e.name;
    if (e.type == Type::Up) {
        auto it = std::find_if(_padHolds.begin(), _padHolds.end(),
                               [&button](const Hold& h) { return h.key == button; });
        if (it == _padHolds.end()) return;
        // The same least step as for keys: a short tap on the d-pad still moves the cups by a full
        // step.
        if (it->steered < kSteerStep) Steer(it->direction * (kSteerStep - it->steered));
        _padHolds.erase(it);
        return;
    }
    if (button == "dpleft" || button == "dpright" || button == "dpup" || button == "dpdown")
        return PadDirection(button, e.type == Type::Press);
    // Asked before the focus and the Space fallback, so while a card is up these buttons can't act
    // on the screen beneath it.
    if ((button == "a" || button == "b") && PressAdCloseMark()) return;
    if (button == "a") {
        if (eng::Button* focused = _focus.Current()) {
            Press(focused);
            _focus.Clear();  // the press changes the screen more often than not
        } else {
            // With no button focused, A does what Space does: it goes on from a result screen or
            // taps the play area.
            Handle(eng::KeyEvent{"Space"});
        }
    } else if (button == "b") {
        UIManager* ui = UIManager::Instance();
        // The test matters because Escape with no modal open would open the settings; B should
        // only lead back.
        if (ui && AnyModalOpen(*ui)) Handle(eng::KeyEvent{"Escape"});
    } else if (button == "start") {
        if (GamePause* pause = GamePause::Current()) pause->Toggle();
    }
}

void KeyBindings::PadDirection(const std::string& button, bool press) {
    UIManager* ui = UIManager::Instance();
    // Right is 1 and down is 1, as Move expects; one of the two is always 0.
    const int dx = button == "dpleft" ? -1 : button == "dpright" ? 1 : 0;
    const int dy = button == "dpup" ? -1 : button == "dpdown" ? 1 : 0;
    // Over the play field left and right steer; up and down, and every direction on a
    // screen above it, move the focus.
    if (dx == 0 || (ui && AnyModalOpen(*ui))) {
        _focus.Move(dx, dy);
        return;
    }
    // Also reached without a UI manager; Steer then refuses, so nothing moves.
    const float direction = static_cast<float>(dx);
    if (press) {
        Steer(direction * kSteerStep);
    } else if (std::none_of(_padHolds.begin(), _padHolds.end(),
                            [&button](const Hold& h) { return h.key == button; })) {
        _padHolds.push_back({button, direction, 0});
    }
}

void KeyBindings::UpdatePad() {
    eng::Input* input = eng::Input::Current();
    if (!input) return;
    // The distance for this frame at full speed. A stick leaning -0.5 steers half of it to the
    // left, and a frame time of 0 steers nothing.
    const float step = kSteerSpeed * eng::Engine::Current().time().deltaTime;
    for (Hold& hold : _padHolds) {
        // A button whose release was missed must not go on steering; its hold is removed below.
        if (!input->PadHeld(hold.key)) continue;
        if (step > 0 && Steer(hold.direction * step)) hold.steered += step;
    }
    std::erase_if(_padHolds, [input](const Hold& h) { return !input->PadHeld(h.key); });
    // The stick steers as far as it leans; it counts as held d-pad steering would.
    if (const float lean = input->PadAxis("leftx"); lean != 0 && step > 0) Steer(lean * step);
}

}  // namespace QVBaseCore
