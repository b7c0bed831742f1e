#pragma once

#include <string>
#include <utility>

#include "services/AnalyticsBase.h"

namespace QVBaseCore {

// The event-analytics adapter: events by name, with their table when it holds a pair.
class FlurryAnalyticsManager : public AnalyticsBase {
  public:
    // `apiKey`: the game's key with the service (the setting "FLURRY_API_KEY").
    explicit FlurryAnalyticsManager(std::string apiKey) : FLURRY_API_KEY(std::move(apiKey)) {}

    // The game's API key with the service (20 upper-case letters and digits); a secret of the
    // account, never logged or traced.
    std::string FLURRY_API_KEY;

    // Configures the service (crash reporting on, its own logging off, verbose, messaging
    // off), starts it under FLURRY_API_KEY and sets isInit.
    void Init() override;
    // The debug line; then the event with its table when the table holds a pair, else by name.
    void LogEvent(const std::string& EventName, const AnalyticsParams* info) override;
};

}  // namespace QVBaseCore
