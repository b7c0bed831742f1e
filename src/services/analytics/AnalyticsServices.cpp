/*
 * Keeps one process-wide set of analytics services, filled on first use or by Install. Current and
 * Install both go through the same optional, which Reset empties.
 */
#include "services/analytics/AnalyticsServices.h"

#include <optional>

#include "engine/platform/Application.h"
#include "services/analytics/LocalAppEvents.h"
#include "services/analytics/LocalEventAnalytics.h"
#include "services/analytics/LocalGameAnalytics.h"

namespace QVBaseCore {
namespace {

// A function-local static is built on the first call, so it doesn't depend on the initialisation
// order of other files.
std::optional<AnalyticsServices::Set>& Installed() {
    static std::optional<AnalyticsServices::Set> set;
    return set;
}

}  // namespace

void AnalyticsServices::Reset() {
    Installed().reset();
}

AnalyticsServices::Set AnalyticsServices::Local(const std::string& directory) {
    return {std::make_shared<LocalEventAnalytics>(directory + "/events.jsonl"),
            std::make_shared<LocalGameAnalytics>(directory + "/design.jsonl"),
            std::make_shared<LocalAppEvents>(directory + "/appevents.jsonl")};
}

const AnalyticsServices::Set& AnalyticsServices::Current() {
    // An empty Set has three null members, so Install fills them all with local services.
    if (!Installed()) Install({});
    return *Installed();
}

void AnalyticsServices::Install(Set services) {
    if (!services.events || !services.design || !services.appEvents) {
        // Building all three costs no files: a JsonLinesLog opens its file only when it first
        // writes.
        Set local = Local(eng::Application::statePath() + "/analytics");
        if (!services.events) services.events = local.events;
        if (!services.design) services.design = local.design;
        if (!services.appEvents) services.appEvents = local.appEvents;
    }
    Installed() = std::move(services);
}

}  // namespace QVBaseCore
