/*
 * Plays each advertisement as an instant success inside the caller's own call: a shared helper
 * writes the trace line and the events, then the cool-down restarts and the close callback runs.
 */
#include "services/EditorAdSDK.h"

#include "core/UtilsLog.h"
#include "services/AdTrace.h"
#include "services/AnalyticsSdkManager.h"

namespace QVBaseCore {

namespace {
// An advertisement that is shown and closed at once, with its trace line and the analytics
// events of the request and of its success.
void SucceedAtOnce(const char* op, const char* format, const char* chance, const char* success,
                   const AdCallback& onShowSuccess) {
    AdTrace::Write(op, format);
    AnalyticsSdkManager& analytics = AnalyticsSdkManager::instance();
    analytics.LogEvent(chance, {});
    // Runs between the two events, so whatever the callback logs falls after the chance event and
    // before the success event.
    if (onShowSuccess) onShowSuccess();
    analytics.LogEvent(success, {});
}
}  // namespace

void EditorAdSDK::Init() {
    UtilsLog::Log("EditorAdSDK init..");
    // A repeated Init ends here, because StartCoolDown would begin the 20 s count again.
    if (isInit) return;
    isInit = true;
    StartCoolDown();
}

void EditorAdSDK::ShowRewardedVideo(AdCallback, AdCallback onShowSuccess, AdCallback,
                                    AdCloseCallback onAdClose) {
    SucceedAtOnce("ShowRewardedVideo", "rewarded", "RewardVideo_ShowChance",
                  "RewardVideo_ShowSuccess", onShowSuccess);
    // Comes before onAdClose, so a callback that tests isCanShowInterstital already finds it
    // false.
    RestartCoolDown();
    if (onAdClose) onAdClose(true);
}

void EditorAdSDK::ShowInterstitial(AdCallback, AdCallback onShowSuccess, AdCallback,
                                   AdCloseCallback onAdClose) {
    SucceedAtOnce("ShowInterstitial", "interstitial", "GameInst_ShowChance", "GameInst_ShowSuccess",
                  onShowSuccess);
    RestartCoolDown();
    if (onAdClose) onAdClose(true);
}

}  // namespace QVBaseCore
