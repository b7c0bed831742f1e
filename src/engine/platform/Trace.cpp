#include "engine/platform/Trace.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <mutex>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <vector>

#include "engine/platform/OutputFile.h"

namespace eng {
namespace {

OutputFile& File() {
    static OutputFile file;
    return file;
}
// Lines may come from other threads (analytics events of the ad service): one at a time.
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}
// Lines not yet written: one write a frame instead of one a line.
std::string& Pending() {
    static std::string pending;
    return pending;
}
bool& Gathering() {
    static bool gathering = false;
    return gathering;
}
// One buffer for every line (each is made under the lock), so a line costs no allocation.
std::string& LineBuffer() {
    static std::string line;
    return line;
}
// Past this much, lines are written before the frame's end.
constexpr size_t kFlushAt = 64 * 1024;
std::function<void(std::string_view)>& Sink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}
void FlushLocked() {
    if (Pending().empty()) return;
    if (File().isOpen()) File().Write(Pending());
    Pending().clear();
}
std::function<TraceStamp()>& Stamp() {
    static std::function<TraceStamp()> stamp;
    return stamp;
}

// The library writes the values, so numbers and escapes read as they always have. The common
// kinds skip building a library value: integers and plain ASCII text are written as the library
// writes them, reals by the library's own number writer.
void Append(std::string& line, const nlohmann::json& value) {
    line += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

template <std::integral T>
void Append(std::string& line, T value) {
    char digits[24];
    const auto [end, ec] = std::to_chars(std::begin(digits), std::end(digits), value);
    line.append(digits, end);
}

void Append(std::string& line, double value) {
    if (!std::isfinite(value)) {
        line += "null";
        return;
    }
    char digits[64];
    line.append(digits, nlohmann::detail::to_chars(std::begin(digits), std::end(digits), value));
}

// Printable ASCII without quotes or backslashes needs no escape and no UTF-8 check.
void Append(std::string& line, std::string_view text) {
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        return c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
    });
    if (!plain) {
        Append(line, nlohmann::json(text));
        return;
    }
    line += '"';
    line += text;
    line += '"';
}

void Append(std::string& line, const std::string& text) {
    Append(line, std::string_view(text));
}

void Append(std::string& line, bool value) {
    line += value ? "true" : "false";
}

void Append(std::string& line, std::nullptr_t) {
    line += "null";
}

}  // namespace

bool Trace::Open(const std::string& path) {
    std::lock_guard guard(Lock());
    return File().Open(path);
}

bool Trace::Close() {
    std::lock_guard guard(Lock());
    FlushLocked();
    return File().Close();
}

void Trace::Gather(bool gather) {
    std::lock_guard guard(Lock());
    Gathering() = gather;
    if (!gather) FlushLocked();
}

void Trace::Flush() {
    std::lock_guard guard(Lock());
    FlushLocked();
}

void Trace::SetSink(std::function<void(std::string_view line)> sink) {
    std::lock_guard guard(Lock());
    Sink() = std::move(sink);
}

bool Trace::Enabled() {
    return File().isOpen() || Sink();
}

std::string Trace::Error() {
    std::lock_guard guard(Lock());
    return File().error();
}

void Trace::SetStamp(std::function<TraceStamp()> stamp) {
    std::lock_guard guard(Lock());
    Stamp() = std::move(stamp);
}

void Trace::Write(std::string_view kind, std::initializer_list<TraceField> fields) {
    std::lock_guard guard(Lock());
    if (!Enabled()) return;
    const TraceStamp stamp = Stamp() ? Stamp()() : TraceStamp{};
    std::string& line = LineBuffer();
    line.assign("{\"frame\":");
    Append(line, stamp.frame);
    line += ",\"time\":";
    Append(line, stamp.time);
    line += ",\"kind\":";
    Append(line, kind);

    // A line has a few fields: sorted stably by insertion, in place of stable_sort's buffer.
    constexpr size_t kFew = 16;
    std::array<const TraceField*, kFew> few{};
    std::vector<const TraceField*> many(fields.size() > kFew ? fields.size() : 0);
    const TraceField** sorted = many.empty() ? few.data() : many.data();
    size_t count = 0;
    for (const TraceField& f : fields) {
        size_t j = count++;
        for (; j > 0 && f.name < sorted[j - 1]->name; --j) sorted[j] = sorted[j - 1];
        sorted[j] = &f;
    }
    for (size_t i = 0; i < count; ++i) {
        const TraceField& f = *sorted[i];
        const bool taken = f.name == "frame" || f.name == "time" || f.name == "kind";
        if (taken || (i > 0 && f.name == sorted[i - 1]->name)) continue;  // the first one given
        line += ',';
        Append(line, f.name);
        line += ':';
        std::visit(
            [&line](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, TraceValue::Raw>)
                    line += v.text.empty() ? "null" : v.text;
                else
                    Append(line, v);
            },
            f.value.value_);
    }
    line += "}\n";
    if (Sink()) {
        Sink()(line);
        return;
    }
    Pending() += line;
    if (!Gathering() || Pending().size() >= kFlushAt) FlushLocked();
}

}  // namespace eng
