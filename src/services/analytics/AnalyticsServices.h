#pragma once

#include <memory>

#include "services/analytics/AppEventsService.h"
#include "services/analytics/EventAnalyticsService.h"
#include "services/analytics/GameAnalyticsService.h"

namespace QVBaseCore {

// The three analytics services the adapters talk to. By default our local services, writing
// JSON lines under <state dir>/analytics/ (events.jsonl, design.jsonl, appevents.jsonl),
// created on first use; tests install their own before the adapters are made.
class AnalyticsServices {
  public:
    struct Set {
        std::shared_ptr<EventAnalyticsService> events;
        std::shared_ptr<GameAnalyticsService> design;
        std::shared_ptr<AppEventsService> appEvents;
    };

    // The installed services; the local ones in the data directory when none are.
    static const Set& Current();
    // Installs `services` (a member left null gets the local default); adapters made
    // afterwards use them. Main thread, before AnalyticsSdkManager::Init.
    static void Install(Set services);
    // Forgets the installed services; the next Current() makes the local ones afresh.
    static void Reset();
    // The local services in `directory`.
    static Set Local(const std::string& directory);
};

}  // namespace QVBaseCore
