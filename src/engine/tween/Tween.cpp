/*
 * Runs one animation: Advance uses up the delay, captures the start once, then splits the elapsed
 * time into a loop index and a time within that loop, which ApplyAt eases and passes on. Finishing
 * and Kill both set killed_, which makes further calls to either do nothing.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/tween/TweenManager.h"

namespace eng {

// The default ease is read once here, so changing it later affects only tweens made afterwards.
Tween::Tween(float duration, Capture capture, Apply apply, std::shared_ptr<bool> boundLife)
    : duration_(duration),
      capture_(std::move(capture)),
      apply_(std::move(apply)),
      boundLife_(std::move(boundLife)),
      ease_(TweenManager::defaultEase) {}

Tween& Tween::SetDelay(float seconds) {
    delay_ = seconds;
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
    return *this;
}
Tween& Tween::SetUpdate(bool realTime) {
    realTime_ = realTime;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    killed_ = true;
    if (!complete || (boundLife_ && !*boundLife_)) return;
    // The end is applied through the captured range, so a tween killed before its start must still
    // capture.
    if (!started_) {
        started_ = true;
        if (capture_) capture_();
    }
    // The last loop decides where a Yoyo ends: with two loops the index is 1, so it finishes back
    // at the start.
    const int last = loops_ < 0 ? 0 : loops_ - 1;
    ApplyAt(duration_, last);
    if (onComplete_) onComplete_();
}

void Tween::ApplyAt(float loopTime, int loopIndex) {
    float t = duration_ > 0 ? std::fmin(loopTime / duration_, 1.0f) : 1.0f;
    if (loopType_ == LoopType::Yoyo && loopIndex % 2 == 1) t = 1 - t;
    apply_(Evaluate(ease_, t));
}

bool Tween::Advance(float gameDt, float realDt) {
    if (killed_) return false;
    if (boundLife_ && !*boundLife_) {
        killed_ = true;
        return false;
    }
    if (paused_) return true;
    float dt = realTime_ ? realDt : gameDt;
    if (delayLeft_ < 0) delayLeft_ = delay_;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return true;
        // Time beyond the delay is kept: 0.05 s left and a 0.08 s step give 0.03 s of motion.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    if (!started_) {
        started_ = true;
        if (capture_) capture_();
    }
    elapsed_ += dt;
    const int loopIndex = duration_ > 0 ? static_cast<int>(std::floor(elapsed_ / duration_)) : 0;
    const bool finished = duration_ <= 0 || (loops_ >= 0 && loopIndex >= loops_);
    if (finished) {
        ApplyAt(duration_, loops_ < 0 ? 0 : loops_ - 1);
        // Set before the callbacks, so a Kill(true) inside them cannot complete the tween twice.
        killed_ = true;
        if (onUpdate_) onUpdate_();
        if (onComplete_) onComplete_();
        return false;
    }
    // With duration 0.3 and elapsed 0.7, the index is 2 and the loop time 0.1.
    ApplyAt(elapsed_ - static_cast<float>(loopIndex) * duration_, loopIndex);
    if (onUpdate_) onUpdate_();
    return true;
}

}  // namespace eng
