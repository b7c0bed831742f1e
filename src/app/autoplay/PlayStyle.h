#pragma once

namespace QVBaseCore {

// How one kind of automatic player plays, in a person's figures: how long it takes to act,
// how it touches and drags, how well it aims. Times in seconds, lengths in input pixels of
// the 540-pixel-wide window, aim in world units; every draw between two bounds is uniform.
struct PlayStyle {
    // How the aim's errors are spread: evenly up to their bound (a practised hand that never
    // misses by more), or normally with the error as the standard deviation (a hand whose
    // misses are mostly small and now and then wide).
    enum class Spread { Even, Normal };

    const char* name = "tap";
    // From a view being ready (or a button shown and at rest) to the finger touching it.
    float reactionMin = 0.3f, reactionMax = 1.0f;
    float buttonReactionMin = 0.3f, buttonReactionMax = 0.8f;
    // How long a tap's finger stays down.
    float tapHoldMin = 0.05f, tapHoldMax = 0.12f;
    // Drags the cup toward the view's best multiplier instead of tapping.
    bool steers = false;
    // Off the aim by this much (see aimSpread).
    float aimError = 0;
    Spread aimSpread = Spread::Even;
    // The share of views in which it picks the best multiplier; in the others it goes for
    // one of the view's multipliers drawn evenly, the best among them.
    float bestGateShare = 1;
    // The share of views in which a steering player taps instead, pouring where the cup is.
    float tapShare = 0;
    // The share of the other views in which it taps first (the pour starts where the cup is)
    // and drags toward its aim once it has watched the stream for watchMin..watchMax; in the
    // rest it drags first, which starts the pour as the cup moves.
    float tapFirstShare = 0;
    // Puts the cup itself over the gate on its first slide, not knowing yet that the balls
    // come out of its mouth, off to the side once it tips.
    bool linesUpCup = false;
    // Leads a sliding gate: aims at the point of its path where it is best met (see
    // AutoPlayer::AimFor) and starts so that the gate arrives there with the first ball, off
    // by up to leadTimingError seconds either way. A player who has not watched one yet aims
    // where it is just before it touches the screen.
    bool leadsSlidingGates = true;
    float leadTimingError = 0.45f;
    // A drag's mean speed; the steps stay under the finger's largest step a frame.
    float dragSpeedMin = 0, dragSpeedMax = 0;
    // From the touch to the start of the slide, and from its end to the lift.
    float settleMin = 0.03f, settleMax = 0.08f;
    float restMin = 0.05f, restMax = 0.2f;
    // The share of drags followed, while the balls flow, by a second slide toward the aim
    // (off it by `reaimError`, see aimSpread), after the finger has rested there and then
    // watched the stream for watchMin..watchMax.
    float reaimShare = 0, reaimError = 0;
    float watchMin = 0, watchMax = 0;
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
    // A person new to the game: slower and rougher, reading the gates' numbers but not yet
    // the view, correcting late while the balls flow, never watching a video for extra balls.
    static PlayStyle Person() {
        PlayStyle s;
        s.name = "person";
        // Looks the view over before acting, longer than a practised player.
        s.reactionMin = 0.5f;
        s.reactionMax = 2.0f;
        s.buttonReactionMax = 1.5f;
        s.steers = true;
        // Judges by eye where a stream that has not started yet will fall: mostly close,
        // sometimes a whole gate off.
        s.aimError = 0.4f;
        s.aimSpread = Spread::Normal;
        // Goes for the biggest number in half the views; in the others for whichever gate
        // caught the eye, not knowing yet what the gates below and above it do.
        s.bestGateShare = 0.5f;
        // The first hint says "Tap to pour": in one view in five it does just that, and in
        // half of the others it taps first and steers the stream afterwards.
        s.tapShare = 0.2f;
        s.tapFirstShare = 0.5f;
        // Drags what it sees, the cup, over the gate; the stream then falls beside it.
        s.linesUpCup = true;
        // Goes for a sliding gate where it is before it touches, not where the balls will meet
        // it; tapping first, it steers afterwards toward where the gate was before the tap.
        s.leadsSlidingGates = false;
        // A slower, careful hand.
        s.dragSpeedMin = 400;
        s.dragSpeedMax = 900;
        s.restMax = 0.4f;
        // Half the time it notices where the stream falls, a reaction time after it starts,
        // and moves the cup again, closer now that it can see the stream.
        s.reaimShare = 0.5f;
        s.reaimError = 0.2f;
        s.watchMin = 0.5f;
        s.watchMax = 1.5f;
        s.offerShare = 0;
        return s;
    }
};

}  // namespace QVBaseCore
