#pragma once

#include <cstdint>
#include <vector>

#include "app/autoplay/Finger.h"
#include "app/autoplay/PlayStyle.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace eng {
class Button;
class GameObject;
class Input;
}  // namespace eng

namespace QVBaseCore {

class CupBase;
class LevelManager;

// Plays by itself, the way a person plays: everything it does is a finger on the screen
// (Finger), whose pointer events go into the input and reach whatever screen element lies
// under them. Once a view is ready (both views placed, the camera settled, the touch area
// taking input) it reacts after a person's delay and, as its style says, taps the main
// screen's touch area or drags the cup so that its pour falls on the view's best multiplier
// (the largest one that no take-away gate covers from above). It presses Next on the rank
// screen and retry on the failure screen a moment after their buttons have come to rest. In a
// share of views (drawn when the view is ready) it takes the view's extra-ball offer, pressing
// the plus or multiply button before it drops; while the game is frozen (an advertisement on
// screen) it waits.
//
// Its choices come from a generator of its own, seeded from the run's seed: a run is the same
// for a seed, and the game's own draws are the same whether it plays or its recorded input is
// replayed.
class AutoPlayer : public eng::Component {
  public:
    PlayStyle style = PlayStyle::Tapping();

    // Where it taps the play area, in input pixels: the middle of the screen, clear of every
    // button of the main screen.
    static constexpr eng::Vec3 kPlayAreaPoint{270, 480, 0};
    // Frames to wait after a gesture before trying again if nothing came of it.
    static constexpr int kRetryFrames = 30;

    void Seed(uint32_t runSeed);
    void Update() override;

    // Gestures made so far: drops asked for, buttons pressed (offers among them).
    int drops() const { return _drops; }
    int presses() const { return _presses; }
    const Finger& finger() const { return _finger; }

    // The world x the cup should be at for its pour to fall on the best multiplier of `view`,
    // or the cup's own x when there is none worth aiming at. A sliding gate sweeps its whole
    // path and stops where the stream crosses it: it counts at the middle of its path, or at
    // the point nearest the middle whose balls then fall clear of every take-away gate below
    // (one the cup can reach); with `whereNow` where it is now.
    static float AimFor(const CupBase& cup, const eng::GameObject& view, bool whereNow = false);
    // The world x the cup should be at to pour on each multiplying gate of `view`, in the
    // view's order (sliding gates as for AimFor); empty when there is none.
    static std::vector<float> MultiplierAims(const CupBase& cup, const eng::GameObject& view,
                                             bool whereNow = false);
    // How long a player who leads sliding gates waits before it starts to drag the cup to
    // world x `aim` (a drag of `dragSeconds`), so that the first sliding gate the stream meets
    // arrives there with the first ball; 0 when no sliding gate is in the way or none fits.
    static float LeadWait(const CupBase& cup, const eng::GameObject& view, float aim,
                          float dragSeconds);
    // An aim's error of size `error`, drawn from `random`: evenly within +-error, or normally
    // with `error` as the standard deviation.
    static float Miss(eng::Random& random, PlayStyle::Spread spread, float error);
    // The centre of a button in input pixels, or nothing when it is hidden, not interactable
    // or still moving (its screen sliding in).
    static bool ButtonPoint(const eng::Button& button, eng::Vec3& out);

  private:
    // Presses the shown button of the failure or rank screen once its reaction time is over;
    // true while such a button is shown.
    bool PressButtons(double now);
    // Presses the offer of the view in play, when it is shown; true when it did.
    bool TakeOffer(bool top);
    void Tap(eng::Vec3 at);
    // Drags the cup from where it is toward `aim` (world x), as the style says; with
    // `tapFirst` it taps first, pouring where the cup is, and drags once it has watched the
    // stream start.
    void Steer(const CupBase& cup, float aim, const LevelManager& levels, bool tapFirst);
    // The seconds a drag of the cup from where it is to `aim` takes at the style's mean speed,
    // its settle included.
    float DragSeconds(const CupBase& cup, float aim, const LevelManager& levels) const;
    // Plays the first frame of a gesture just planned.
    void Begin(eng::Input& input);
    float Draw(float min, float max) { return _random.Range(min, max); }
    // The cup x it goes for in `view`: the best multiplier's, or in a share of views another's.
    float ChooseAim(const CupBase& cup, const eng::GameObject& view);

    Finger _finger;
    eng::Random _random;
    int _drops = 0;
    int _presses = 0;
    bool _wantsOffer = false;       // drawn for the cup in _ready
    bool _led = false;              // the drop of the cup in _ready has been timed
    int _wait = 0;                  // frames before the next gesture
    eng::Ref<CupBase> _ready;       // the cup whose reaction time is drawn
    float _dropAt = 0;              // game time from which that cup may be moved and dropped
    eng::Ref<eng::Button> _button;  // the screen button whose reaction time is drawn
    double _pressAt = 0;            // real time from which it may be pressed
};

}  // namespace QVBaseCore
