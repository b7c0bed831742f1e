/*
 * Turns input events into script lines and writes them to an output file in the order they arrive.
 * Open writes a replay heading first, the recording methods add one line each through Write, and
 * Finish closes the file and reports whether the record is whole.
 */
#include "app/input/InputRecorder.h"

#include <fmt/format.h>

namespace QVBaseCore {

std::unique_ptr<InputRecorder> InputRecorder::Open(const std::string& path, uint32_t seed,
                                                   std::string& error) {
    auto recorder = std::make_unique<InputRecorder>();
    recorder->_out.Open(path);
    recorder->Write("# Ball Cascade input record; replay it with");
    recorder->Write(fmt::format("#   ballcascade --headless --seed {} --script {}", seed, path));
    // Checked after the heading, so a file that opens but takes no writes is caught here too.
    if (!recorder->_out.ok()) {
        error = "can't write the input record " + path + ": " + recorder->_out.error();
        return nullptr;
    }
    return recorder;
}

std::string InputRecorder::Line(double time, const eng::Input::Event& event) {
    if (const auto* key = std::get_if<eng::KeyEvent>(&event))
        return fmt::format("{} {} {}", time,
                           key->type == eng::KeyEvent::Type::Down ? "keydown"
                           : key->type == eng::KeyEvent::Type::Up ? "keyup"
                                                                  : "key",
                           key->key);
    if (const auto* pad = std::get_if<eng::PadEvent>(&event)) {
        if (pad->type == eng::PadEvent::Type::Axis)
            return fmt::format("{} axis {} {}", time, pad->name, pad->value);
        return fmt::format("{} {} {}", time,
                           pad->type == eng::PadEvent::Type::Down ? "paddown"
                           : pad->type == eng::PadEvent::Type::Up ? "padup"
                                                                  : "pad",
                           pad->name);
    }
    // What is neither a key nor a pad event is taken as a pointer event; `std::get` throws for
    // another kind.
    const auto& p = std::get<eng::PointerEvent>(event);
    const char* verb = p.type == eng::PointerEvent::Type::Down ? "down"
                       : p.type == eng::PointerEvent::Type::Up ? "up"
                                                               : "move";
    return fmt::format("{} {} {} {}", time, verb, p.x, p.y);
}

void InputRecorder::Record(double time, const eng::Input::Event& event) {
    // '#' starts a comment in a script; the key of that name does nothing in the game. A key's
    // repeats do nothing either: its keydown and keyup replay the hold.
    if (const auto* key = std::get_if<eng::KeyEvent>(&event);
        key && (key->repeat || key->key.find('#') != std::string::npos))
        return;
    Write(Line(time, event));
}

void InputRecorder::Focus(double time, bool gained) {
    Write(fmt::format("{} focus {}", time, gained ? "gained" : "lost"));
}

void InputRecorder::Quit(double time) {
    Write(fmt::format("{} quit", time));
}

// Write reports nothing to its callers, so a line that failed during the run comes to light here.
bool InputRecorder::Finish(std::string& error) {
    if (_out.Close()) return true;
    error = "the input record " + _out.path() + " could not be written: " + _out.error();
    return false;
}

void InputRecorder::AdsClosedByHand() {
    // The time has to be 0, as the parser refuses this setting at another time.
    Write("0 ads by-hand");
}

void InputRecorder::Write(const std::string& line) {
    _out.Write(line + '\n');
}

}  // namespace QVBaseCore
