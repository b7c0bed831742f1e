/*
 * Writes one ad event as a structured trace line, or nothing while tracing is off.
 */
#include "services/AdTrace.h"

#include "engine/platform/Trace.h"

namespace QVBaseCore {

void AdTrace::Write(const std::string& event, const char* format, const std::string& placement,
                    std::optional<int> code) {
    if (!eng::Trace::Enabled()) return;
    // An absent code becomes an empty value, while a code of 0 is still written.
    eng::Trace::Write("ad", {{"event", event},
                             {"format", format},
                             {"placement", placement.empty() ? eng::TraceValue() : placement},
                             {"code", code ? eng::TraceValue(*code) : eng::TraceValue()}});
}

}  // namespace QVBaseCore
