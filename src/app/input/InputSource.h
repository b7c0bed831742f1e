#pragma once

namespace QVBaseCore {

class GameHost;
struct RunState;

// Something that feeds the game before each frame: the window's events, an input script.
class InputSource {
  public:
    virtual ~InputSource() = default;
    // Before the frame that ends at `at` (seconds on the run's clock): queues what has come
    // in (pointer events and keys in the input, focus changes through the engine's
    // dispatcher, so both happen within that frame); a quit is marked in `run`.
    virtual void BeforeFrame(GameHost& host, double at, RunState& run) = 0;
};

}  // namespace QVBaseCore
