/*
 * Turns each event into one line of JSON in a file shared by the whole process, stamped with the
 * current engine's frame and time, or zeros without an engine. Each line is flushed as it is
 * written, so a later crash doesn't lose it.
 */
#include "engine/core/Trace.h"

#include <fstream>
#include <mutex>

#include "engine/loop/Engine.h"

namespace eng {
namespace {
std::ofstream& File() {
    static std::ofstream file;
    return file;
}
// Lines may come from other threads (analytics events of the ad service): one at a time.
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}
}  // namespace

bool Trace::Open(const std::string& path) {
    File().close();
    File().open(path, std::ios::trunc);
    return File().is_open();
}

void Trace::Close() {
    File().close();
}

bool Trace::Enabled() {
    return File().is_open();
}

void Trace::Write(std::string_view kind, nlohmann::json fields) {
    std::lock_guard guard(Lock());
    if (!Enabled()) return;
    nlohmann::ordered_json line;
    Engine* engine = Engine::CurrentOrNull();
    line["frame"] = engine ? engine->time().frameCount : 0;
    line["time"] = engine ? engine->time().time : 0.0;
    line["kind"] = kind;
    // A field called "frame", "time" or "kind" replaces the value set above.
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) line[k] = v;
    // Invalid UTF-8 becomes the replacement character; by default dump would throw.
    File() << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    File().flush();
}

}  // namespace eng
