#pragma once

namespace QVBaseCore {

// The screen that marks where the current cup pours (the main screen's guide image), as the
// cup carrier sees it: reached through the screen manager's record of UIType::MainUI.
class IDropGuide {
  public:
    virtual ~IDropGuide() = default;
    // Shows the guide image; the cup has finished tipping.
    virtual void ShowGuide() = 0;
};

}  // namespace QVBaseCore
