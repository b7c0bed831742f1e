/*
 * Merges two independent reasons to pause, the player's and the settings screen's, into one hold
 * on the engine's game time and on the audio device. Toggling, resuming, losing focus, the check
 * after each frame's updates and disabling change these two flags and then call Apply, the one
 * place that acts on them. The overlay follows the player's flag alone and is built the first time
 * it is needed.
 */
#include "app/host/GamePause.h"

#include "app/host/GameHost.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "screens/SettingUI.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

namespace QVBaseCore {

GamePause* GamePause::Current() {
    eng::Engine* engine = eng::Engine::CurrentOrNull();
    eng::GameObject* run = engine ? engine->FindRoot(GameHost::kRunObject) : nullptr;
    return run ? run->GetComponent<GamePause>() : nullptr;
}

void GamePause::Toggle() {
    _byPlayer = !_byPlayer;
    Apply();
}

void GamePause::Resume() {
    _byPlayer = false;
    Apply();
}

void GamePause::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && !_leaving && SettingUI::PauseOnFocusLoss()) {
        _byPlayer = true;
        Apply();
    }
}

void GamePause::LateUpdate() {
    UIManager* ui = UIManager::Instance();
    UICache* settings = ui ? ui->GetUI(UIType::SettingUI) : nullptr;
    UIBase* screen = settings && settings->isActive ? settings->UI() : nullptr;
    // Released when the close is asked for, so the slide-out (on game time) can run.
    const bool open = screen && !screen->IsClosing();
    if (open == _bySettings) return;
    _bySettings = open;
    Apply();
}

// Drops both reasons, so a disabled pause can't leave the engine held.
void GamePause::OnDisable() {
    _byPlayer = _bySettings = false;
    Apply();
}

void GamePause::Apply() {
    eng::Engine& engine = eng::Engine::Current();
    const bool held = _byPlayer || _bySettings;
    // The engine and the audio device hear only of changes in the combined state. If the player
    // pauses while the settings screen is open, `held` stays true and nothing is sent; a later
    // Resume takes down only the overlay, and time moves again once the settings close too.
    if (held != _held) {
        _held = held;
        engine.HoldGameTime(held);
        eng::AudioSystem::Of(engine).device().SetPaused(held);
    }
    // Only pausing may build the overlay. The other branch reads the reference directly, since
    // calling Overlay() there would load the template just to hide it.
    if (_byPlayer) {
        if (eng::GameObject* overlay = Overlay()) overlay->SetActive(true);
    } else if (eng::GameObject* overlay = _overlay.Get()) {
        overlay->SetActive(false);
    }
}

eng::GameObject* GamePause::Overlay() {
    if (eng::GameObject* overlay = _overlay.Get()) return overlay;
    if (_overlayFailed) return nullptr;
    UIManager* ui = UIManager::Instance();
    auto asset = ui ? eng::Resources::Load<eng::TemplateAsset>(kOverlayPath) : nullptr;
    eng::GameObject* overlay = asset ? eng::TemplateLoader::Instantiate(*asset) : nullptr;
    if (!overlay) {
        _overlayFailed = true;
        eng::Log::Error(std::string("the pause overlay ") + kOverlayPath +
                        " can't be shown: the game is paused without it");
        return nullptr;
    }
    // Laid out over the whole canvas, as the screens are.
    ui->NormalizeUI(overlay->transform());
    auto* canvas = overlay->GetComponent<eng::Canvas>();
    if (!canvas) canvas = overlay->AddComponent<eng::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kOverlayOrder;
    if (!overlay->GetComponent<eng::GraphicRaycaster>())
        overlay->AddComponent<eng::GraphicRaycaster>();
    // The whole overlay is one button: a click anywhere on it resumes.
    if (auto* button = overlay->GetComponent<eng::Button>())
        button->onClick.AddListener([this] { Resume(); });
    // Overlay() is public and may be called while nothing is paused, so a new overlay starts
    // hidden unless the player's flag is set.
    overlay->SetActive(_byPlayer);
    _overlay.Reset(overlay);
    return overlay;
}

}  // namespace QVBaseCore
