#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace eng {

enum class LoopType { Restart, Yoyo };

// One running animation, made by the builders in Tweens.h and driven by the TweenManager.
//
// A tween waits `delay`, then captures its start value, then moves it to the end value over
// `duration` along its ease; with loops it repeats (Restart) or goes back and forth (Yoyo),
// `loops` times in all (-1: for ever). It runs on game time unless SetUpdate(true) puts it on
// real time. A tween bound to an object whose object has been destroyed is killed on its next
// update without touching the object and without calling its callbacks. The first update comes
// in the frame after it was made.
class Tween : public std::enable_shared_from_this<Tween> {
  public:
    using Apply = std::function<void(float eased)>;  // sets the value at eased progress
    using Capture = std::function<void()>;           // reads the start value

    Tween(float duration, Capture capture, Apply apply, std::shared_ptr<bool> boundLife);

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(bool realTime);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);

    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    // Stops the tween where it is; with complete, first jumps to the end and calls OnComplete.
    void Kill(bool complete = false);

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_; }
    float duration() const { return duration_; }
    float elapsed() const { return elapsed_; }

    // Advances by the frame's game and real seconds; returns false once the tween is over.
    bool Advance(float gameDt, float realDt);

  private:
    void ApplyAt(float loopTime, int loopIndex);

    float duration_;
    Capture capture_;
    Apply apply_;
    std::shared_ptr<bool> boundLife_;
    float delay_ = 0;
    Ease ease_;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool realTime_ = false;
    std::function<void()> onComplete_;
    std::function<void()> onUpdate_;
    bool paused_ = false;
    bool killed_ = false;
    bool started_ = false;
    float delayLeft_ = -1;
    float elapsed_ = 0;  // since the start, loops included
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace eng
