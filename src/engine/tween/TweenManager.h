#pragma once

#include <vector>

#include "engine/tween/Tween.h"

namespace eng {

// Owns the running tweens and advances them once per frame, in the order they were made.
class TweenManager {
  public:
    // The ease of every tween that names none.
    static Ease defaultEase;

    TweenPtr Add(TweenPtr tween);
    void Tick(float gameDt, float realDt);
    void KillAll();
    size_t Count() const { return tweens_.size(); }

  private:
    std::vector<TweenPtr> tweens_;
    std::vector<bool> fresh_;  // made since the last tick
};

}  // namespace eng
