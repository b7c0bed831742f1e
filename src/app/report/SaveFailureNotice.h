#pragma once

namespace QVBaseCore {

// Tells the player in the window when progress could not be saved, with the reason, through
// the notice screen.
class SaveFailureNotice {
  public:
    static void Install();
};

}  // namespace QVBaseCore
