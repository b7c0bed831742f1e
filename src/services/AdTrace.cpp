#include "services/AdTrace.h"

#include "engine/platform/Trace.h"

namespace QVBaseCore {

void AdTrace::Write(const std::string& event, const char* format, const std::string& placement,
                    std::optional<int> code) {
    if (!eng::Trace::Enabled()) return;
    nlohmann::json fields = {{"event", event}, {"format", format}};
    fields["placement"] = placement.empty() ? nlohmann::json() : nlohmann::json(placement);
    fields["code"] = code ? nlohmann::json(*code) : nlohmann::json();
    eng::Trace::Write("ad", std::move(fields));
}

}  // namespace QVBaseCore
