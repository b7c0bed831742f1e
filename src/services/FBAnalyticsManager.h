#pragma once

#include "services/AnalyticsBase.h"

namespace QVBaseCore {

// The app-events adapter: every event goes to the app-events service with no value to sum
// and its table (empty without one); the app's activation is reported at Init and whenever
// the game comes back to the foreground.
class FBAnalyticsManager : public AnalyticsBase {
  public:
    // Reports the activation, initialising the service first when it isn't.
    void Init() override;
    void LogEvent(const std::string& EventName, const AnalyticsParams* info) override;
    // Resuming (false) does what Init does; pausing (true) nothing.
    void OnPauseChanged(bool pauseStatus);
};

}  // namespace QVBaseCore
