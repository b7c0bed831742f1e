#pragma once

#include <deque>

#include "engine/core/Vec3.h"
#include "engine/input/PointerEvent.h"

namespace eng {
class Input;
}

namespace QVBaseCore {

// A finger on the screen, as the pointer events a touch screen reports of it: at most one
// position a frame, moving along an eased path (slow at the start and the end, as a hand
// moves), never more than kMaxStep input pixels between two frames. A gesture is a queue of
// steps (touch, hold, slide, lift) that Advance plays frame by frame.
class Finger {
  public:
    // The longest step between two frames, in input pixels (the 540-pixel-wide window).
    static constexpr float kMaxStep = 40;

    // The press becomes a drag once the finger is this far from where it touched; the drag's
    // movement counts from there (the event system's threshold).
    float dragThreshold = 8;

    // Touches the screen at `at` (in the frame that plays this step).
    void Touch(eng::Vec3 at);
    // Stays where it is (on the screen or off it) for `seconds`.
    void Hold(float seconds);
    // Slides sideways so that the drag moves by `dx` input pixels: when the touch has not
    // become a drag yet, the path runs on past the point where it does by `dx`. `speed` is the
    // mean speed in input pixels a second; the path eases in and out.
    void Slide(float dx, float speed);
    // Lifts off where it is.
    void Lift();

    // Nothing left to play.
    bool idle() const { return steps_.empty(); }
    bool down() const { return down_; }
    eng::Vec3 position() const { return at_; }
    // Plays `dt` seconds of the gesture: pushes this frame's events into `input`.
    void Advance(float dt, eng::Input& input);

  private:
    struct Step {
        enum class Kind { Touch, Hold, Slide, Lift } kind;
        eng::Vec3 at{};
        float seconds = 0;        // Hold
        float dx = 0, speed = 0;  // Slide
    };
    enum class Outcome { Next, NextFrame, Playing };
    // Plays the front step: done and the next one may start now (Next) or in the next frame
    // (NextFrame), or still under way (Playing).
    Outcome Play(const Step& step, eng::Input& input);
    void MoveTo(float x, eng::Input& input);

    std::deque<Step> steps_;
    float elapsed_ = 0;     // seconds into the front step
    bool started_ = false;  // the front slide has set out: its path below is fixed
    float from_ = 0, to_ = 0, duration_ = 0;
    bool down_ = false, dragging_ = false;
    eng::Vec3 at_{}, pressedAt_{};
};

}  // namespace QVBaseCore
