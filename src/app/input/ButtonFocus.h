#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vec3.h"

namespace eng {
class Button;
class GameObject;
class Renderer;
}  // namespace eng

namespace QVBaseCore {

class UIBase;

// Which button of the topmost open screen a pad's d-pad has picked, so that screens can be
// played without a pointer. Only buttons that could be clicked now count (interactable,
// shown, their screen at rest). Focus starts on nothing; the first move picks the top
// button (the leftmost of a row), each further move the nearest button that way. It lets go
// by itself when its button can't be pressed any more or another screen comes on top. While
// it holds a button, a frame drawn in a window marks it (Attach).
class ButtonFocus {
  public:
    ButtonFocus() = default;
    ~ButtonFocus();
    ButtonFocus(const ButtonFocus&) = delete;
    ButtonFocus& operator=(const ButtonFocus&) = delete;

    // Draws the mark over the focused button, above the screens (below advertisements).
    void Attach();
    void Detach();

    // Moves the focus by (dx, dy): -1, 0 or 1 each, y down as on screen. False when the top
    // screen has no button to focus.
    bool Move(int dx, int dy);
    // The focused button when it can still be pressed on the top screen, else null (and the
    // focus is dropped).
    eng::Button* Current();
    void Clear() { _button = {}; }

    // The screen whose buttons take the focus: the open screen of highest drawing order that
    // shows a button that can be pressed now; null when none does.
    static UIBase* TopScreen();
    // The buttons of `screen` that can be pressed now, with their centres in input pixels.
    struct Target {
        eng::Button* button;
        eng::Vec3 at;
    };
    static std::vector<Target> Targets(UIBase& screen);

  private:
    void Draw(eng::Renderer& r);

    eng::Ref<eng::Button> _button;
    eng::Ref<UIBase> _screen;
    int _overlay = 0;
};

}  // namespace QVBaseCore
