#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/input/PointerEvent.h"
#include "engine/scene/EngineSystem.h"

namespace eng {

// A key, named as SDL names keys ("Space", "Return", "Left", "Escape", "R", "F11", ...).
// A window reports a key going down (again and again while it is held, each time after the
// first marked `repeat`, at the desktop's repeat rhythm) and coming up; a script or an
// automatic player pushes whole presses, a key going down and up at once.
struct KeyEvent {
    enum class Type { Press, Down, Up };
    std::string key;
    Type type = Type::Press;
    bool repeat = false;  // a Down the desktop repeats while the key is held
};

// A game controller's button or stick, named as SDL's game-controller API names them
// (buttons "a", "b", "start", "dpleft", ...; axes "leftx", "lefty", "righttrigger", ...).
// A window reports buttons going down and up and axes moving (Gamepads); a script may also
// push a whole press. Every connected pad feeds the same names: they play as one.
struct PadEvent {
    enum class Type { Press, Down, Up, Axis };
    Type type = Type::Press;
    std::string name;
    float value = 0;  // Axis: -1..1 for sticks (x right, y down), 0..1 for triggers
};

// Pointer, key and pad input. Events pushed between frames (by the window, an input script or
// automatic play) are delivered to the listeners at the start of the next frame, pointer and
// key and pad events together in the order they were pushed.
class Input final : public EngineSystem {
  public:
    using Listener = std::function<void(const PointerEvent&)>;
    using KeyListener = std::function<void(const KeyEvent&)>;
    using PadListener = std::function<void(const PadEvent&)>;
    // Sees each pointer event before the listeners; true keeps it from them.
    using Capture = std::function<bool(const PointerEvent&)>;
    using Event = std::variant<PointerEvent, KeyEvent, PadEvent>;

    static Input* Current();

    void Push(PointerEvent e) { queued_.emplace_back(e); }
    // A whole press of `key` (down and up at once).
    void PushKey(std::string key) { queued_.emplace_back(KeyEvent{std::move(key)}); }
    void PushKey(KeyEvent e) { queued_.emplace_back(std::move(e)); }
    void PushPad(PadEvent e) { queued_.emplace_back(std::move(e)); }
    // The events pushed since the last frame started, in order (what the next frame receives).
    const std::vector<Event>& pending() const { return queued_; }
    // Returns an id for RemoveListener. Listeners are called in the order they were added.
    int AddListener(Listener listener);
    int AddKeyListener(KeyListener listener);
    int AddPadListener(PadListener listener);
    // A layer above everything else (a full-screen advertisement, say) takes pointer events
    // while it wants them: captures are asked in the order they were added, and the first
    // that takes an event keeps it from the listeners. A press belongs where it began: the
    // release of a press the listeners saw begin still reaches them (no press is left hanging
    // below the layer), and nothing of a press a capture took does, even once it lets go.
    int AddCapture(Capture capture);
    // Removes a pointer, key or pad listener, or a capture.
    void RemoveListener(int id);

    bool pointerDown() const { return down_; }
    float pointerX() const { return x_; }
    float pointerY() const { return y_; }
    // A press began among this frame's events.
    bool pointerWentDown() const { return wentDown_; }
    // The key went down and has not come up (as of the events delivered so far).
    bool KeyHeld(const std::string& key) const;
    // The pad button went down and has not come up (as of the events delivered so far).
    bool PadHeld(const std::string& button) const;
    // The axis's last value delivered, 0 before any.
    float PadAxis(const std::string& axis) const;

    void FrameStart() override;

  private:
    // True when some capture takes `e` (every capture up to that one sees it).
    bool Captured(const PointerEvent& e);
    // Keeps the held buttons and the axes' values up to date.
    void Track(const PadEvent& e);

    std::vector<Event> queued_;
    std::vector<std::pair<int, Listener>> listeners_;
    std::vector<std::pair<int, KeyListener>> keyListeners_;
    std::vector<std::pair<int, PadListener>> padListeners_;
    std::vector<std::pair<int, Capture>> captures_;
    bool listenersPressed_ = false;  // the listeners saw a press that has not ended yet
    bool capturedPress_ = false;     // a capture took the current press: none of it goes below
    int nextId_ = 1;
    bool down_ = false;
    bool wentDown_ = false;
    float x_ = 0, y_ = 0;
    std::vector<std::string> held_;
    std::vector<std::string> padHeld_;
    std::vector<std::pair<std::string, float>> axes_;
};

}  // namespace eng
