/*
 * Parses a text script into timed actions and hands them out as the run's clock reaches them. Load
 * reads the file and passes its text to Parse, which takes the time and verb of each line and
 * leaves the arguments to ReadAction. The first faulty line ends parsing with a message instead of
 * a script. The finished list is sorted by time, which Due relies on, since it moves a single
 * cursor forward through it.
 */
#include "app/input/InputScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <sstream>
#include <string_view>

#include "engine/input/Gamepads.h"
#include "engine/platform/FileUtil.h"

namespace QVBaseCore {
namespace {
constexpr const char* kPadButtons = "a, b, x, y, start, back, dpup, dpdown, dpleft, dpright, ...";
constexpr const char* kPadAxes = "leftx, lefty, rightx, righty, lefttrigger, righttrigger";

// Reads the arguments of every action but "ads" into `a`: what is wrong with them, or empty.
std::string ReadAction(const std::string& verb, std::istringstream& in, InputScript::Action& a) {
    using Action = InputScript::Action;
    if (verb == "down" || verb == "move" || verb == "up") {
        // Coordinates must be finite but aren't held to the window, so a pointer may move outside
        // it.
        if (!(in >> a.x >> a.y) || !std::isfinite(a.x) || !std::isfinite(a.y))
            return std::string("'" + verb + "' needs two numbers, X and Y in window pixels");
        a.kind = verb == "down"   ? Action::Kind::Down
                 : verb == "move" ? Action::Kind::Move
                                  : Action::Kind::Up;
    } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
        // The rest of the line: some key names have spaces ("Left Shift").
        std::getline(in >> std::ws, a.key);
        // Cutting off a comment leaves the spaces before it, and a file with CRLF line ends leaves
        // a carriage return. "1 key Left Shift  # run" thus gives "Left Shift". As the name takes
        // the whole rest of the line, the caller's check for extra words finds nothing after a
        // key.
        while (!a.key.empty() && std::isspace(static_cast<unsigned char>(a.key.back())))
            a.key.pop_back();
        if (a.key.empty()) return std::string("'" + verb + "' needs the name of a key");
        a.kind = verb == "key"       ? Action::Kind::Key
                 : verb == "keydown" ? Action::Kind::KeyDown
                                     : Action::Kind::KeyUp;
    } else if (verb == "pad" || verb == "paddown" || verb == "padup") {
        std::string name;
        in >> name;
        // An empty result means an unknown name. The message quotes the word that was read, or
        // leaves that part out when the line ended early.
        a.key = eng::Gamepads::ButtonName(name);
        if (a.key.empty())
            return std::string("'" + verb + "' needs the name of a pad button (" + kPadButtons +
                               ")" + (name.empty() ? "" : ", not \"" + name + "\""));
        a.kind = verb == "pad"       ? Action::Kind::PadPress
                 : verb == "paddown" ? Action::Kind::PadDown
                                     : Action::Kind::PadUp;
    } else if (verb == "axis") {
        std::string name;
        in >> name;
        a.key = eng::Gamepads::AxisName(name);
        if (a.key.empty())
            return std::string("'axis' needs the name of a pad axis (" + std::string(kPadAxes) +
                               ")" + (name.empty() ? "" : ", not \"" + name + "\""));
        if (!(in >> a.value) || !std::isfinite(a.value) || a.value < -1 || a.value > 1)
            return std::string("'axis " + a.key + "' needs a value from -1 to 1");
        a.kind = Action::Kind::Axis;
    } else if (verb == "focus") {
        std::string which;
        in >> which;
        if (which == "lost")
            a.kind = Action::Kind::FocusLost;
        else if (which == "gained")
            a.kind = Action::Kind::FocusGained;
        else
            return "'focus' must be followed by 'lost' or 'gained'";
    } else if (verb == "quit") {
        a.kind = Action::Kind::Quit;
    } else {
        return "unknown action \"" + verb +
               "\" (down, move, up, key, keydown, keyup, pad, paddown, padup, axis, focus, "
               "quit, ads)";
    }
    return {};
}

}  // namespace

std::variant<InputScript, std::string> InputScript::Parse(const std::string& text) {
    InputScript script;
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is no action.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const size_t start =
        std::string_view(text).starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    std::istringstream lines(text.substr(start));
    std::string raw;
    // Counting in the loop header keeps the numbers right past blank lines and comments, which
    // `continue` skips.
    for (int number = 1; std::getline(lines, raw); ++number) {
        // Without a '#' the search gives `npos` and `substr` keeps the whole line.
        const std::string line = raw.substr(0, raw.find('#'));
        std::istringstream in(line);
        std::string timeWord;
        if (!(in >> timeWord)) continue;  // blank or comment
        auto fail = [&](const std::string& why) {
            return "line " + std::to_string(number) + ": " + why;
        };
        Action a;
        a.line = number;
        try {
            size_t used = 0;
            // `std::stod` throws on a word and on a number out of range, but stops quietly at
            // trailing letters: for "1.5s" `used` is 3 of 4 characters. Those cases, like negative
            // and infinite times, end in the same message.
            a.time = std::stod(timeWord, &used);
            if (used != timeWord.size() || !std::isfinite(a.time) || a.time < 0)
                throw std::invalid_argument("");
        } catch (const std::exception&) {
            return fail("\"" + timeWord + "\" is not a time in seconds (a number, 0 or more)");
        }
        std::string verb, extra;
        if (!(in >> verb)) return fail("an action must follow the time");
        if (verb == "ads") {
            // How the run's advertisements close is fixed when it starts, not an action.
            std::string how;
            if (!(in >> how) || how != "by-hand")
                return fail("'ads' must be followed by 'by-hand'");
            if (a.time != 0)
                return fail("'ads by-hand' holds for the whole run: its time must be 0");
            if (in >> extra) return fail("unexpected \"" + extra + "\" at the end of the line");
            // Sets a flag and adds no action, so this line can stand anywhere in the script and
            // Due doesn't return it.
            script.adsClosedByHand_ = true;
            continue;
        } else if (const std::string error = ReadAction(verb, in, a); !error.empty()) {
            return fail(error);
        }
        if (in >> extra) return fail("unexpected \"" + extra + "\" at the end of the line");
        script.actions_.push_back(a);
    }
    // Lines may be written out of order. Stability matters for equal times: a "down" and an "up"
    // both at 2 seconds stay a press followed by its release.
    std::stable_sort(script.actions_.begin(), script.actions_.end(),
                     [](const Action& a, const Action& b) { return a.time < b.time; });
    return script;
}

std::variant<InputScript, std::string> InputScript::Load(const std::string& path) {
    std::optional<std::string> text;
    try {
        text = eng::FileUtil::ReadAll(path, kMaxBytes);
    } catch (const std::exception& e) {
        return std::string("can't read the script: ") + e.what();
    }
    // No text without an exception means that the file doesn't exist; other read failures, such as
    // a file over the size limit, arrive as exceptions above.
    if (!text) return "can't read " + path + ": there is no such file";
    auto parsed = Parse(*text);
    if (auto* error = std::get_if<std::string>(&parsed)) return path + ": " + *error;
    return parsed;
}

std::vector<InputScript::Action> InputScript::Due(double now) {
    std::vector<Action> due;
    // The small tolerance absorbs rounding in a summed clock: ten steps of 0.1 add up to
    // 0.9999999999999999, and an action at 1 is still due then. The cursor moves past each action
    // returned, so none comes twice.
    while (next_ < actions_.size() && actions_[next_].time <= now + 1e-9)
        due.push_back(actions_[next_++]);
    return due;
}

}  // namespace QVBaseCore
