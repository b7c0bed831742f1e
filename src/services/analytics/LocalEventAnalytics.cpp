/*
 * Turns each event into one log line; an empty table still gives "params" as {}, while the
 * overload without a table omits it.
 */
#include "services/analytics/LocalEventAnalytics.h"

namespace QVBaseCore {

void LocalEventAnalytics::LogEvent(const std::string& name) {
    log_.Write({{"event", name}});
}

void LocalEventAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) table[key] = value;
    log_.Write({{"event", name}, {"params", std::move(table)}});
}

}  // namespace QVBaseCore
