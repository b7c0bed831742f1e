#pragma once

#include <string>

#include "services/AnalyticsBase.h"

namespace QVBaseCore {

// The game-analytics adapter: every event becomes one design event whose identifier is the
// cleaned name followed by ":" + cleaned key + value for each pair of its table, in order.
//   "Level_Sucess" {"level_id": "12"}        -> "LevelSucess:levelid12"
//   "Main_BtnClick_Setting" (empty table)    -> "Main_BtnClick_Setting"
class GAAnalyticsManager : public AnalyticsBase {
  public:
    // Initialises the service at once: the tracking-authorisation request that comes first
    // exists only on iOS.
    void Init() override;
    void LogEvent(const std::string& EventName, const AnalyticsParams* info) override;

    // The answers to the tracking-authorisation request (iOS); each initialises the service.
    virtual void OnTrackingNotDetermined();
    virtual void OnTrackingRestricted();
    virtual void OnTrackingDenied();
    virtual void OnTrackingAuthorized();

    // A part of an identifier: cut to its first 63 characters when it has 63 or more, then
    // only its ASCII letters and digits are kept.
    static std::string LogHandle(const std::string& data);
    // The design-event identifier of an event (see above); no table is as an empty one.
    static std::string DesignEventId(const std::string& EventName, const AnalyticsParams* info);
};

}  // namespace QVBaseCore
