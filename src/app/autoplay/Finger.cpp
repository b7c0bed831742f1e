#include "app/autoplay/Finger.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"

namespace QVBaseCore {
namespace {

// The minimum-jerk path a reaching hand follows: from 0 to 1 with no speed at either end.
float Ease(float t) {
    return t * t * t * (10 + t * (-15 + t * 6));
}

}  // namespace

void Finger::Touch(eng::Vec3 at) {
    steps_.push_back({Step::Kind::Touch, at});
}

void Finger::Hold(float seconds) {
    steps_.push_back({Step::Kind::Hold, {}, seconds});
}

void Finger::Slide(float dx, float speed) {
    steps_.push_back({Step::Kind::Slide, {}, 0, dx, speed});
}

void Finger::Lift() {
    steps_.push_back({Step::Kind::Lift});
}

void Finger::Advance(float dt, eng::Input& input) {
    elapsed_ += dt;
    while (!steps_.empty()) {
        const Outcome outcome = Play(steps_.front(), input);
        if (outcome == Outcome::Playing) return;
        steps_.pop_front();
        started_ = false;
        if (outcome == Outcome::NextFrame) {
            elapsed_ = 0;
            return;
        }
    }
    elapsed_ = 0;
}

Finger::Outcome Finger::Play(const Step& step, eng::Input& input) {
    switch (step.kind) {
        case Step::Kind::Touch:
            at_ = pressedAt_ = step.at;
            down_ = true;
            dragging_ = false;
            input.Push({eng::PointerEvent::Type::Down, at_.x, at_.y});
            return Outcome::NextFrame;
        case Step::Kind::Lift:
            if (down_) input.Push({eng::PointerEvent::Type::Up, at_.x, at_.y});
            down_ = dragging_ = false;
            return Outcome::NextFrame;
        case Step::Kind::Hold:
            if (elapsed_ < step.seconds) return Outcome::Playing;
            elapsed_ -= step.seconds;
            return Outcome::Next;
        case Step::Kind::Slide:
            break;
    }
    if (!started_) {
        started_ = true;
        from_ = at_.x;
        // Before the drag begins the path aims past the threshold; where the drag really
        // begins (the first position past it) is only known on the way, and the end is set
        // from there.
        const float sign = step.dx < 0 ? -1.0f : step.dx > 0 ? 1.0f : 0.0f;
        to_ = dragging_ || !down_ ? from_ + step.dx : pressedAt_.x + sign * dragThreshold + step.dx;
        duration_ = step.speed > 0 ? std::abs(to_ - from_) / step.speed : 0;
    }
    const float t = duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
    // At the end, the end itself: from + (to - from) need not round back to `to`.
    const float goal = t >= 1 ? to_ : from_ + (to_ - from_) * Ease(t);
    const float x =
        std::abs(goal - at_.x) <= kMaxStep ? goal : at_.x + std::copysign(kMaxStep, goal - at_.x);
    if (x != at_.x) {
        at_.x = x;
        if (down_) {
            input.Push({eng::PointerEvent::Type::Move, at_.x, at_.y});
            if (!dragging_ &&
                std::hypot(at_.x - pressedAt_.x, at_.y - pressedAt_.y) >= dragThreshold) {
                dragging_ = true;
                to_ = at_.x + step.dx;
            }
        }
    }
    if (t >= 1 && at_.x == to_) return Outcome::NextFrame;
    return Outcome::Playing;
}

}  // namespace QVBaseCore
