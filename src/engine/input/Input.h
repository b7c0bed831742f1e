#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/input/PointerEvent.h"
#include "engine/loop/EngineSystem.h"

namespace eng {

// A key press, named as SDL names keys ("Space", "Return", "Left", "Escape", "R", "F11", ...).
struct KeyEvent {
    std::string key;
};

// Pointer and key input. Events pushed between frames (by the window, an input script or
// automatic play) are delivered to the listeners at the start of the next frame, pointer and
// key events together in the order they were pushed.
class Input final : public EngineSystem {
  public:
    using Listener = std::function<void(const PointerEvent&)>;
    using KeyListener = std::function<void(const KeyEvent&)>;
    using Event = std::variant<PointerEvent, KeyEvent>;

    static Input* Current();

    void Push(PointerEvent e) { queued_.emplace_back(e); }
    void PushKey(std::string key) { queued_.emplace_back(KeyEvent{std::move(key)}); }
    // The events pushed since the last frame started, in order (what the next frame receives).
    const std::vector<Event>& pending() const { return queued_; }
    // Returns an id for RemoveListener. Listeners are called in the order they were added.
    int AddListener(Listener listener);
    int AddKeyListener(KeyListener listener);
    // Removes a pointer or key listener.
    void RemoveListener(int id);

    bool pointerDown() const { return down_; }
    float pointerX() const { return x_; }
    float pointerY() const { return y_; }
    // A press began among this frame's events.
    bool pointerWentDown() const { return wentDown_; }

    void FrameStart() override;

  private:
    std::vector<Event> queued_;
    std::vector<std::pair<int, Listener>> listeners_;
    std::vector<std::pair<int, KeyListener>> keyListeners_;
    int nextId_ = 1;
    bool down_ = false;
    bool wentDown_ = false;
    float x_ = 0, y_ = 0;
};

}  // namespace eng
