/*
 * Funnels three severities through one helper that checks the switch and adds the prefix.
 */
#include "core/UtilsLog.h"

#include <string>

#include "engine/core/Log.h"

namespace QVBaseCore {
namespace {
void Write(eng::Log::Level level, std::string_view msg) {
    // Leaving before the line is built spares a silenced call the allocation.
    if (!UtilsLog::isDebug) return;
    std::string line = "[APP]:";
    line += msg;
    eng::Log::Write(level, line);
}
}  // namespace

void UtilsLog::Log(std::string_view msg) {
    Write(eng::Log::Level::Info, msg);
}

void UtilsLog::LogError(std::string_view msg) {
    Write(eng::Log::Level::Error, msg);
}

void UtilsLog::LogWarning(std::string_view msg) {
    Write(eng::Log::Level::Warning, msg);
}

}  // namespace QVBaseCore
