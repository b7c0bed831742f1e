#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace eng {
class GameObject;
}

namespace QVBaseCore {

// The desktop's pause, a state of the host beside the ad service's time scale: while paused
// the engine holds game time (no physics step, no game-time routine, tween or timer moves) and
// the sounds are paused, so the level goes on exactly where it stood. The game is paused
//   - by the player (P, a pad's Start; GameHost::TogglePause), and on losing the focus or
//     being minimised unless the player turned that off (the settings screen's switch,
//     SettingUI::PauseOnFocusLoss): both show the
//     "Paused" overlay, which stays until the player resumes (P, Space, Enter, Escape, a
//     click on it): coming back to the window doesn't resume by itself;
//   - while the settings screen stands open (from its opening until it is asked to close).
// An advertisement closing sets the time scale, never the hold, so it can't resume a pause.
// Lives on the run's object; one per run.
class GamePause : public eng::Component {
  public:
    // The overlay's template and its drawing order (over the settings, under the notices).
    static constexpr const char* kOverlayPath = "Prefabs/Host/Paused";
    static constexpr int kOverlayOrder = 550;

    // The run's pause, or null (no run object yet, or a scene without one).
    static GamePause* Current();

    // Pauses with the overlay, or resumes from it.
    void Toggle();
    // Takes the overlay down; the settings screen's hold stays while it is open.
    void Resume();
    // Game time is held, for whatever reason.
    bool Paused() const { return _held; }
    // The overlay is up (paused by the player or by a loss of focus).
    bool OverlayShown() const { return _byPlayer; }

    // The run is ending: its last loss of focus (GameHost::Finish) saves and pauses nothing.
    void Leave() { _leaving = true; }

    void OnApplicationFocus(bool hasFocus) override;
    // Follows the settings screen; the change takes effect from the next frame, as every
    // other pause does.
    void LateUpdate() override;
    void OnDisable() override;

    // The overlay's object, made on first use (null when its template can't be loaded: the
    // pause still holds, logged once).
    eng::GameObject* Overlay();

  private:
    void Apply();

    bool _byPlayer = false;
    bool _bySettings = false;
    bool _held = false;
    bool _overlayFailed = false;
    bool _leaving = false;
    eng::Ref<eng::GameObject> _overlay;
};

}  // namespace QVBaseCore
