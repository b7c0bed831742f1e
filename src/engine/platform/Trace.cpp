#include "engine/platform/Trace.h"

#include <mutex>

#include "engine/platform/OutputFile.h"
#include "engine/scene/Engine.h"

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
}  // namespace

bool Trace::Open(const std::string& path) {
    std::lock_guard guard(Lock());
    return File().Open(path);
}

bool Trace::Close() {
    std::lock_guard guard(Lock());
    return File().Close();
}

bool Trace::Enabled() {
    return File().isOpen();
}

std::string Trace::Error() {
    std::lock_guard guard(Lock());
    return File().error();
}

void Trace::Write(std::string_view kind, nlohmann::json fields) {
    std::lock_guard guard(Lock());
    if (!Enabled()) return;
    nlohmann::ordered_json line;
    Engine* engine = Engine::CurrentOrNull();
    line["frame"] = engine ? engine->time().frameCount : 0;
    line["time"] = engine ? engine->time().time : 0.0;
    line["kind"] = kind;
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) line[k] = v;
    File().Write(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
}

}  // namespace eng
