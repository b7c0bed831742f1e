#pragma once

#include "app/input/InputScript.h"
#include "app/input/InputSource.h"

namespace QVBaseCore {

class InputRecorder;

// An input script played on the run's clock: each action goes in before the frame whose
// time first reaches the action's (a quit ends the run after that frame). With a recorder,
// each is written down as it goes in.
class ScriptInput final : public InputSource {
  public:
    ScriptInput(InputScript script, InputRecorder* recorder)
        : script_(std::move(script)), recorder_(recorder) {}
    void BeforeFrame(GameHost& host, double at, RunState& run) override;

  private:
    void Apply(const InputScript::Action& a, GameHost& host, double at, RunState& run);

    InputScript script_;
    InputRecorder* recorder_;
};

}  // namespace QVBaseCore
