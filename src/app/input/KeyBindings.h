#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/input/ButtonFocus.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"

namespace QVBaseCore {

class UIManager;

// The desktop keys:
//   Space, Enter  tap the play area (on the failure screen: retry; on the rank screen: Next)
//   Left, Right   move the current cup sideways: held, at a steady speed from the first frame
//                 to the release; a short press (or a scripted one) by at least kSteerStep
//   Escape        close the settings; on the failure screen retry and on the rank screen
//                 Next (each screen's only way on); otherwise open the settings
//   R             restart the level (as the restart button)
//   M             sound on or off
//   -, +          volume down or up by a step (also "=", the key + shares; the keypad's)
//   P             pause (the "Paused" overlay) or play on; under the overlay Space, Enter
//                 and Escape play on too, and the keys that play do nothing
//   F11           full screen on or off
//   F12           a PNG of the window in the pictures folder's "Ball Cascade" folder
//                 (ballcascade-DATE_TIME.png), said in a notice
// Taps and button presses are pointer events pushed into the input, so they reach the screens
// through the event system exactly as a mouse click would (and a modal screen's mask takes
// them as it takes a click). A key acts once per press: the desktop's repeats of a held key
// never act (holding Enter on the rank screen must not press Next of level after level).
//
// A game controller (any number of them, plugged in at any time, playing as one):
//   A             press the focused button; with none, as Space
//   B             back, as Escape, except that it opens nothing: close the settings, retry
//                 on the failure screen, Next on the rank screen
//   left stick    move the current cup sideways, at up to kSteerSpeed as far as it leans
//   d-pad         left and right move the cup as the arrow keys do; on a screen over the play
//                 field (settings, failure, rank) every direction moves the focus between its
//                 buttons, and on the play field up and down move it between the gear,
//                 restart and offer buttons
//   Start         pause or resume, as P
// While an advertisement's card is up, A and B press its close mark once it shows.
class KeyBindings : public eng::Component {
  public:
    // The least finger movement, in pixels of the 540-pixel-wide field, of one press of an
    // arrow key, and the speed of a held one (pixels per second of game time).
    static constexpr float kSteerStep = 24;
    static constexpr float kSteerSpeed = 300;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Handle(const eng::KeyEvent& e);
    void HandlePad(const eng::PadEvent& e);

    // The button the d-pad has picked (tests read it).
    ButtonFocus& focus() { return _focus; }

    static constexpr const char* kPicturesSubfolder = "Ball Cascade";
    // F12: saves the window's picture (PicturesFolder, kPicturesSubfolder) and tells the
    // player in a notice on `ui` (if any); false, logged, when it can't be saved.
    static bool SaveScreenshot(UIManager* ui);

  private:
    // P and the volume keys, and what the overlay lets through; true when `key` was dealt
    // with (or must do nothing now).
    static bool HandlePauseAndVolume(const std::string& key, UIManager& ui);
    // An arrow key held down: its direction and how far it has steered so far.
    struct Hold {
        std::string key;
        float direction = 0;
        float steered = 0;
    };
    // Moves the current cup by `pixels` when it may be steered now; false when not.
    static bool Steer(float pixels);

    // The stick's and the held d-pad's steering of this frame.
    void UpdatePad();
    // Moves the focus, or steers for left and right on the play field.
    void PadDirection(const std::string& button, bool press);

    int _listener = 0;
    std::vector<Hold> _holds;
    int _padListener = 0;
    std::vector<Hold> _padHolds;
    ButtonFocus _focus;
};

}  // namespace QVBaseCore
