#include "app/input/WindowInput.h"

#include "app/host/GameHost.h"
#include "app/host/RunState.h"
#include "app/input/InputRecorder.h"
#include "engine/input/Input.h"
#include "engine/input/WindowEvents.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Engine.h"

namespace QVBaseCore {

void WindowInput::BeforeFrame(GameHost& host, double at, RunState& run) {
    eng::Input& input = host.input();
    eng::Engine& engine = host.engine();
    // What the game itself queued (automatic play, keys that tap) is not the window's.
    const size_t queuedByGame = input.pending().size();
    const auto events = eng::WindowEvents::Pump(input, host.render().renderer()->windowSize());
    if (recorder_)
        for (size_t i = queuedByGame; i < input.pending().size(); ++i)
            recorder_->Record(at, input.pending()[i]);
    // Focus changes happen within the frame, as a script's do, so a recorded run and its
    // replay see them at the same point.
    for (int i = 0; i < events.focusChanges; ++i) {
        const bool gained = events.focus[i];
        if (recorder_) recorder_->Focus(at, gained);
        engine.Dispatch([&engine, gained] { engine.SetApplicationFocus(gained); });
    }
    if (events.quit) {
        if (recorder_) recorder_->Quit(at);
        run.quitRecorded = true;
        run.Quit("the window was closed");
    }
}

}  // namespace QVBaseCore
