#pragma once

#include "app/input/InputSource.h"

namespace QVBaseCore {

class InputRecorder;

// The window's events: pointer and keys into the input, focus changes, the close button.
// With a recorder, each is written down as it goes in.
class WindowInput final : public InputSource {
  public:
    explicit WindowInput(InputRecorder* recorder) : recorder_(recorder) {}
    void BeforeFrame(GameHost& host, double at, RunState& run) override;

  private:
    InputRecorder* recorder_;
};

}  // namespace QVBaseCore
