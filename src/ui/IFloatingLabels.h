#pragma once

#include <string>

namespace eng {
class Component;
}

namespace QVBaseCore {

// The floating labels over world objects (the gates' "x3", "-5"), as the game code below the
// screens sees them; the floating-label screen implements it and the screen manager hands it
// out (UIManager::TextUI).
class IFloatingLabels {
  public:
    virtual ~IFloatingLabels() = default;
    // Shows or updates the one label of `owner`, kept over the owner's position on screen. The
    // owner is held weakly: once destroyed, its label stays where it was until ClearAll.
    virtual void AddText(eng::Component& owner, const std::string& text) = 0;
    // Hides the owner's label, if it has one, for reuse by another owner.
    virtual void RecircleText(const eng::Component& owner) = 0;
    // Hides every label in use.
    virtual void ClearAll() = 0;
};

}  // namespace QVBaseCore
