#pragma once

namespace QVBaseCore {

// The star show screen, as the bottom count sees it: reached through the screen manager's
// record of UIType::ShowStarUI.
class IStarShow {
  public:
    virtual ~IStarShow() = default;
    // Plays the success effect: every ball in play has been counted.
    virtual void PlayEffect() = 0;
};

}  // namespace QVBaseCore
