#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace QVBaseCore {

// The desktop keys:
//   Space, Enter  tap the play area (on the failure screen: retry; on the rank screen: Next)
//   Left, Right   move the current cup sideways
//   Escape        close the settings; on the failure screen retry (its only way on);
//                 otherwise open the settings
//   R             restart the level (as the restart button)
//   M             sound on or off
//   F11           full screen on or off
// Taps and button presses are pointer events pushed into the input, so they reach the screens
// through the event system exactly as a mouse click would (and a modal screen's mask takes
// them as it takes a click).
class KeyBindings : public eng::Component {
  public:
    // Finger movement, in input pixels, of one press of an arrow key.
    static constexpr float kSteerStep = 24;

    void OnEnable() override;
    void OnDisable() override;

    void Handle(const std::string& key);

  private:
    int _listener = 0;
};

}  // namespace QVBaseCore
