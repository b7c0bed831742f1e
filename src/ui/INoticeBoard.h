#pragma once

#include <string>

#include "engine/core/Vec3.h"

namespace QVBaseCore {

// Short rising notices, as the game code below the screens sees them; the notice screen
// implements it and the screen manager hands it out (UIManager::NoticeUIScreen, ShowNotice).
class INoticeBoard {
  public:
    virtual ~INoticeBoard() = default;
    // Queues a centred notice, unless it repeats the last queued one.
    virtual void addTip(const std::string& text) = 0;
    // Shows a notice at once at `position` on the screens' canvas (relative to its centre).
    virtual void showPosTip(const std::string& text, eng::Vec3 position) = 0;
};

}  // namespace QVBaseCore
