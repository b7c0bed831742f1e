/*
 * Forwards events to the app-events service as JSON and reports activation through Init, which a
 * resume runs again.
 */
#include "services/FBAnalyticsManager.h"

#include "services/analytics/AnalyticsServices.h"

namespace QVBaseCore {

void FBAnalyticsManager::Init() {
    std::shared_ptr<AppEventsService> service = AnalyticsServices::Current().appEvents;
    // Activation waits for initialisation; the lambda's own shared_ptr keeps the service alive
    // while the callback is held.
    if (service->IsInitialized())
        service->ActivateApp();
    else
        service->Init([service] { service->ActivateApp(); });
}

void FBAnalyticsManager::LogEvent(const std::string& EventName, const AnalyticsParams* info) {
    AnalyticsBase::LogEvent(EventName, info);
    // An explicit object, since a default-constructed value would be JSON null for an event
    // without pairs.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    if (info)
        for (const auto& [key, value] : *info) parameters[key] = value;
    AnalyticsServices::Current().appEvents->LogAppEvent(EventName, std::nullopt, parameters);
}

void FBAnalyticsManager::OnPauseChanged(bool pauseStatus) {
    if (!pauseStatus) Init();
}

}  // namespace QVBaseCore
