#pragma once

#include <deque>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/Component.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace QVBaseCore {

class CupBase;

// Plays by itself, the way a person plays: everything it does is pointer events pushed into
// the input, which the event system delivers to whatever screen element lies under them. It
// taps the main screen's touch area once per view as soon as the view is ready (both views
// placed, the camera settled, the touch area taking input); when it steers, it drags instead,
// moving the cup so that its pour falls on the view's best multiplier (the largest one that no
// take-away gate covers from above). It presses Next on the rank screen and retry on the
// failure screen once their buttons are shown and have stopped moving. In about one view in
// three (drawn from the seeded random generator when the view is ready) it takes the view's
// extra-ball offer, pressing the plus or multiply button before it drops; while the game is
// frozen (an advertisement on screen) it waits.
class AutoPlayer : public eng::Component {
  public:
    bool steer = false;

    // Where it taps the play area, in input pixels: the middle of the screen, clear of every
    // button of the main screen.
    static constexpr eng::Vec3 kPlayAreaPoint{270, 480, 0};
    // Movement that starts a drag, beyond the event system's threshold.
    static constexpr float kDragStart = 16;
    // Frames to wait after pushing a gesture before trying again if nothing came of it.
    static constexpr int kRetryFrames = 30;
    // Frames the finger rests at the end of a drag before it lifts (the cup's slide is 0.1 s).
    static constexpr int kLiftFrames = 9;
    // The share of views whose extra-ball offer it takes.
    static constexpr float kOfferShare = 1.0f / 3;

    void Update() override;

    // Gestures pushed so far: drops asked for, buttons pressed (offers among them).
    int drops() const { return _drops; }
    int presses() const { return _presses; }

    // The world x the cup should be at for its pour to fall on the best multiplier of `view`,
    // or the cup's own x when there is none worth aiming at.
    static float AimFor(const CupBase& cup, const eng::GameObject& view);
    // The centre of a button in input pixels, or nothing when it is hidden, not interactable
    // or still moving (its screen sliding in).
    static bool ButtonPoint(const eng::Button& button, eng::Vec3& out);

  private:
    bool PressButtons();
    // Presses the offer of the view in play, when it is shown; true when it did.
    bool TakeOffer(bool top);
    void Tap(eng::Vec3 at);
    void Drag(eng::Vec3 from, float dx);

    int _drops = 0;
    int _presses = 0;
    bool _wantsOffer = false;  // drawn for the cup in _ready
    int _wait = 0;             // frames before the next gesture
    // The rest of a gesture under way: each event with the frames to wait before it.
    std::deque<std::pair<int, eng::PointerEvent>> _gesture;
    eng::Ref<CupBase> _ready;  // the cup whose reaction time is drawn
    float _dropAt = 0;         // game time from which that cup may be moved and dropped
};

}  // namespace QVBaseCore
