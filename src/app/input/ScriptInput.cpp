/*
 * Feeds the script's due actions into the host before a frame runs, in the same form as real
 * pointer, key and controller events. BeforeFrame asks the script what is due at the run's clock
 * and hands each action to Apply, which queues an event, changes the application focus or quits
 * the run. With a recorder, Apply also writes the action down under the same time.
 */
#include "app/input/ScriptInput.h"

#include <fmt/format.h>

#include "app/host/GameHost.h"
#include "app/host/RunState.h"
#include "app/input/InputRecorder.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"

namespace QVBaseCore {
namespace {

using Kind = InputScript::Action::Kind;

// Up is the fallback for every other kind, so callers must pass only Down, Move or Up, as Apply
// does.
eng::PointerEvent::Type PointerType(Kind kind) {
    if (kind == Kind::Down) return eng::PointerEvent::Type::Down;
    if (kind == Kind::Move) return eng::PointerEvent::Type::Move;
    return eng::PointerEvent::Type::Up;
}

}  // namespace

void ScriptInput::BeforeFrame(GameHost& host, double at, RunState& run) {
    for (const auto& a : script_.Due(at)) Apply(a, host, at, run);
}

void ScriptInput::Apply(const InputScript::Action& a, GameHost& host, double at, RunState& run) {
    eng::Input& input = host.input();
    eng::Engine& engine = host.engine();
    // Marks where this action's events begin, so the loop at the end records only those: with 2
    // events already pending, it starts at index 2.
    const size_t before = input.pending().size();
    if (a.kind == Kind::Down || a.kind == Kind::Move || a.kind == Kind::Up) {
        input.Push({PointerType(a.kind), a.x, a.y});
    } else if (a.kind == Kind::Key) {
        input.PushKey(a.key);
    } else if (a.kind == Kind::KeyDown || a.kind == Kind::KeyUp) {
        input.PushKey(eng::KeyEvent{
            a.key, a.kind == Kind::KeyDown ? eng::KeyEvent::Type::Down : eng::KeyEvent::Type::Up});
    } else if (a.kind == Kind::PadPress || a.kind == Kind::PadDown || a.kind == Kind::PadUp) {
        input.PushPad({a.kind == Kind::PadPress  ? eng::PadEvent::Type::Press
                       : a.kind == Kind::PadDown ? eng::PadEvent::Type::Down
                                                 : eng::PadEvent::Type::Up,
                       a.key});
    } else if (a.kind == Kind::Axis) {
        input.PushPad({eng::PadEvent::Type::Axis, a.key, a.value});
    } else if (a.kind == Kind::FocusLost || a.kind == Kind::FocusGained) {
        const bool gained = a.kind == Kind::FocusGained;
        // A focus change is not pushed into the input, so the loop below would miss it; it is
        // recorded here instead.
        if (recorder_) recorder_->Focus(at, gained);
        engine.Dispatch([&engine, gained] { engine.SetApplicationFocus(gained); });
    } else {
        // Reached by every kind not tested above; the stop reason names the script line that ended
        // the run.
        if (recorder_) recorder_->Quit(at);
        run.quitRecorded = true;
        run.Quit(fmt::format("the script quit (line {})", a.line));
    }
    if (recorder_)
        for (size_t i = before; i < input.pending().size(); ++i)
            recorder_->Record(at, input.pending()[i]);
}

}  // namespace QVBaseCore
