#pragma once

#include <string>

#include "services/AnalyticsParams.h"

namespace QVBaseCore {

// How the event-analytics service is configured before it starts.
struct EventAnalyticsConfig {
    bool crashReporting = true;
    bool logEnabled = false;  // the service's own console logging
    int logLevel = 2;         // 2: verbose
    bool messaging = false;
};

// The event-analytics service (events with a name and an optional table), as its adapter
// uses it. Implementations accept calls from any thread.
class EventAnalyticsService {
  public:
    virtual ~EventAnalyticsService() = default;
    virtual void Configure(const EventAnalyticsConfig& config) = 0;
    // Starts the service under the game's API key. The key is a secret of the account: it is
    // never written anywhere.
    virtual void Start(const std::string& apiKey) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsParams& params) = 0;
};

}  // namespace QVBaseCore
