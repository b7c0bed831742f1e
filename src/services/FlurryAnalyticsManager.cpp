/*
 * Configures and starts the event-analytics service, then forwards events to it, picking the call
 * by whether there is a pair to send.
 */
#include "services/FlurryAnalyticsManager.h"

#include "services/analytics/AnalyticsServices.h"

namespace QVBaseCore {

void FlurryAnalyticsManager::Init() {
    EventAnalyticsService& service = *AnalyticsServices::Current().events;
    // Handed over before Start, so the settings are in place when the service starts.
    service.Configure(EventAnalyticsConfig{
        .crashReporting = true, .logEnabled = false, .logLevel = 2, .messaging = false});
    service.Start(FLURRY_API_KEY);
    _isInit = true;
}

void FlurryAnalyticsManager::LogEvent(const std::string& EventName, const AnalyticsParams* info) {
    AnalyticsBase::LogEvent(EventName, info);
    EventAnalyticsService& service = *AnalyticsServices::Current().events;
    if (info && !info->empty())
        service.LogEvent(EventName, *info);
    else
        service.LogEvent(EventName);
}

}  // namespace QVBaseCore
