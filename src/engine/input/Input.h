#pragma once

#include <functional>
#include <vector>

#include "engine/input/PointerEvent.h"
#include "engine/loop/EngineSystem.h"

namespace eng {

// Pointer input. Events pushed between frames (by the window, an input script or automatic
// play) are delivered to the listeners in order at the start of the next frame.
class Input final : public EngineSystem {
  public:
    using Listener = std::function<void(const PointerEvent&)>;

    static Input* Current();

    void Push(PointerEvent e) { queued_.push_back(e); }
    // Returns an id for RemoveListener. Listeners are called in the order they were added.
    int AddListener(Listener listener);
    void RemoveListener(int id);

    bool pointerDown() const { return down_; }
    float pointerX() const { return x_; }
    float pointerY() const { return y_; }
    // A press began among this frame's events.
    bool pointerWentDown() const { return wentDown_; }

    void FrameStart() override;

  private:
    std::vector<PointerEvent> queued_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
    bool down_ = false;
    bool wentDown_ = false;
    float x_ = 0, y_ = 0;
};

}  // namespace eng
