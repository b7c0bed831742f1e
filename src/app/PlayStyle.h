#pragma once

namespace QVBaseCore {

// How one kind of automatic player plays, in a person's figures: how long it takes to act,
// how it touches and drags, how well it aims. Times in seconds, lengths in input pixels of
// the 540-pixel-wide window, aim in world units; every draw is uniform between its bounds.
struct PlayStyle {
    const char* name = "tap";
    // From a view being ready (or a button shown and at rest) to the finger touching it.
    float reactionMin = 0.3f, reactionMax = 1.0f;
    float buttonReactionMin = 0.3f, buttonReactionMax = 0.8f;
    // How long a tap's finger stays down.
    float tapHoldMin = 0.05f, tapHoldMax = 0.12f;
    // Drags the cup toward the view's best multiplier instead of tapping.
    bool steers = false;
    // Off the aim by up to this much either side.
    float aimError = 0;
    // A drag's mean speed; the steps stay under the finger's largest step a frame.
    float dragSpeedMin = 0, dragSpeedMax = 0;
    // From the touch to the start of the slide, and from its end to the lift.
    float settleMin = 0.03f, settleMax = 0.08f;
    float restMin = 0.05f, restMax = 0.2f;
    // The share of drags followed, while the balls flow, by a second slide toward the aim
    // (off it by up to `reaimError`), after the finger has rested there.
    float reaimShare = 0, reaimError = 0;
    // The share of views whose extra-ball offer it takes.
    float offerShare = 1.0f / 3;

    // Taps the play area once a view is ready.
    static PlayStyle Tapping() { return {}; }
    // Drags each cup toward the best multiplier with a practised hand.
    static PlayStyle Steering() {
        PlayStyle s;
        s.name = "steer";
        s.reactionMin = 0.4f;
        s.reactionMax = 1.2f;
        s.steers = true;
        s.aimError = 0.25f;
        s.dragSpeedMin = 700;
        s.dragSpeedMax = 1200;
        return s;
    }
    // A person new to the game: slower, rougher, correcting the aim while the balls flow,
    // never watching a video for extra balls.
    static PlayStyle Person() {
        PlayStyle s;
        s.name = "person";
        s.reactionMin = 0.5f;
        s.reactionMax = 2.0f;
        s.buttonReactionMax = 1.5f;
        s.steers = true;
        s.aimError = 0.4f;
        s.dragSpeedMin = 400;
        s.dragSpeedMax = 900;
        s.restMax = 0.4f;
        s.reaimShare = 0.3f;
        s.reaimError = 0.2f;
        s.offerShare = 0;
        return s;
    }
};

}  // namespace QVBaseCore
