#pragma once

namespace eng {

// A service below the scene that the frame loop drives (physics, drawing, ...). Each phase is
// called once per frame in the order the systems were added.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    // At the very start of a frame, before anything else (input delivery).
    virtual void FrameStart() {}
    // After the FixedUpdate hooks of one fixed step.
    virtual void FixedStep(float /*dt*/) {}
    // After the Update hooks, routines and tweens of a frame.
    virtual void LateFrame() {}
    // When the frame is drawn.
    virtual void Draw() {}
};

}  // namespace eng
