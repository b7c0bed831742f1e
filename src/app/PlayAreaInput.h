#pragma once

#include "engine/scene/Component.h"

namespace eng {
struct PointerEvent;
}

namespace QVBaseCore {

// The play area's touch handling, so a person can play in the window: a tap, or the start of
// a drag, asks the game flow for the drop; a drag moves the current cup sideways by the
// horizontal movement since the previous drag event, and once more at its end. Touches are
// ignored while the camera moves down to the bottom view.
class PlayAreaInput : public eng::Component {
  public:
    // Movement in pixels before a press counts as a drag rather than a tap.
    static constexpr float kDragThreshold = 8;

    void OnEnable() override;
    void OnDisable() override;

    void Handle(const eng::PointerEvent& e);

  private:
    int _listener = 0;
    bool _pressed = false;
    bool _dragging = false;
    float _startX = 0, _lastX = 0;
};

}  // namespace QVBaseCore
