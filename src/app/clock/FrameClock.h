#pragma once

namespace eng {
class Engine;
}

namespace QVBaseCore {

// Where the frame loop takes each frame's length from.
class FrameClock {
  public:
    // The headless frame: the virtual clock's, and the fixed frame of a recorded run.
    static constexpr double kVirtualFrame = 1.0 / 60;

    virtual ~FrameClock() = default;
    // The real seconds the next frame advances, after waiting for it where the clock paces.
    virtual double NextFrame(eng::Engine& engine) = 0;
};

}  // namespace QVBaseCore
