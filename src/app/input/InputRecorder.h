#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/OutputFile.h"

namespace QVBaseCore {

// Writes what a run's input receives (pointer events, keys and pads from the window or a script,
// the automatic player's gestures, focus changes, the quit) as an input script (InputScript's
// format), headed by the seed, so that
//   ballcascade --headless --seed N --script FILE
// replays the run. A file that takes no writes (a full disk, /proc/version) is refused at
// Open, which writes the heading. Times and coordinates are written in their shortest exact form,
// so the replay reads back the very numbers the run used; each line is flushed at once, so a run
// that crashes still leaves its script.
class InputRecorder {
  public:
    // Null, with the reason in `error`, when the file can't be written.
    static std::unique_ptr<InputRecorder> Open(const std::string& path, uint32_t seed,
                                               std::string& error);

    // The script line of one event at `time` (seconds of the run's clock), without newline.
    static std::string Line(double time, const eng::Input::Event& event);

    void Record(double time, const eng::Input::Event& event);
    void Focus(double time, bool gained);
    void Quit(double time);
    // The run's advertisements wait for a press on their close mark ("0 ads by-hand").
    void AdsClosedByHand();

    // Closes the record; false, with the reason in `error`, when any line failed to be
    // written (the record is then not a replayable script).
    bool Finish(std::string& error);

  private:
    void Write(const std::string& line);

    eng::OutputFile _out;
};

}  // namespace QVBaseCore
