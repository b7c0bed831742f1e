#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace eng {

// The value of one field of a trace line: null, a boolean, an integer, a real, a string, or
// JSON text already written (an object built elsewhere, such as an event's payload).
class TraceValue {
  public:
    TraceValue() = default;  // null
    TraceValue(std::nullptr_t) {}
    TraceValue(bool b) : value_(b) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) TraceValue(T i) {
        if constexpr (std::is_signed_v<T>)
            value_ = static_cast<std::int64_t>(i);
        else
            value_ = static_cast<std::uint64_t>(i);
    }
    TraceValue(double r) : value_(r) {}
    // A null pointer is a null value.
    TraceValue(const char* s) {
        if (s) value_ = std::string(s);
    }
    TraceValue(std::string_view s) : value_(std::string(s)) {}
    TraceValue(std::string s) : value_(std::move(s)) {}

    // `text` is written as it is: one JSON value, compact (empty text is written as null).
    static TraceValue RawJson(std::string text) {
        TraceValue v;
        v.value_ = Raw{std::move(text)};
        return v;
    }
    // A JSON library value (an nlohmann::json, say), written compact with invalid UTF-8
    // replaced, as the trace writes its own strings.
    template <class Json>
    static TraceValue FromJson(const Json& json) {
        return RawJson(json.dump(-1, ' ', false, Json::error_handler_t::replace));
    }

  private:
    friend class Trace;
    struct Raw {
        std::string text;
    };
    std::variant<std::nullptr_t, bool, std::int64_t, std::uint64_t, double, std::string, Raw>
        value_;
};

struct TraceField {
    std::string_view name;
    TraceValue value;
};

// When a line is written: the engine's frame number and game time.
struct TraceStamp {
    long long frame = 0;
    double time = 0;
};

// The run's trace: JSON lines, one object per event, each with "frame", "time" (game seconds)
// and "kind" plus the fields given. Writing does nothing until a file is opened or a sink set.
// Each line is written as it comes unless the program asked for a write a frame (Gather): then
// lines wait for Flush (the frame loop's), or less when many pile up; a write is whole lines
// or nothing. The first failed
// write (a full disk) is kept in Error() and no further lines are written. Lines may be
// written from any thread, one at a time.
class Trace {
  public:
    // Truncates and opens `path`; false when it can't be opened (Error() says why).
    static bool Open(const std::string& path);
    // Writes what is gathered, then closes; true when every line of the file was written.
    static bool Close();
    // Lines wait for Flush instead of a write each (a program's run: a trace to a pipe costs
    // a system call a line otherwise); false writes each again, the gathered ones first.
    static void Gather(bool gather);
    // Writes the lines gathered so far to the file.
    static void Flush();
    // Hands every line (with its newline) to `sink` as it is written, instead of a file, until
    // cleared with null: a run that reads its own trace. Called under the trace's lock.
    static void SetSink(std::function<void(std::string_view line)> sink);
    static bool Enabled();
    // Why the trace file couldn't be opened or written, or empty.
    static std::string Error();

    // The clock lines are stamped with, called under the trace's lock by whichever thread
    // writes. The engine installs its own while it exists; with none (null) lines are
    // stamped frame 0 at time 0.
    static void SetStamp(std::function<TraceStamp()> stamp);

    // Writes {"frame":..,"time":..,"kind":kind, ...fields}: the fields in the byte order of
    // their names, a name given twice written once (the first), fields named "frame", "time"
    // or "kind" left out. Strings are written as UTF-8, invalid sequences replaced by U+FFFD.
    static void Write(std::string_view kind, std::initializer_list<TraceField> fields = {});
};

}  // namespace eng
