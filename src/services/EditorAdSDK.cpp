#include "services/EditorAdSDK.h"

#include "core/UtilsLog.h"
#include "engine/core/Trace.h"
#include "services/AnalyticsSdkManager.h"

namespace QVBaseCore {

namespace {
void TraceAd(const char* op, const char* outcome) {
    eng::Trace::Write("ad", {{"op", op}, {"outcome", outcome}});
}
}  // namespace

void EditorAdSDK::Init() {
    UtilsLog::Log("EditorAdSDK init..");
    if (isInit) return;
    isInit = true;
    StartCoolDown();
}

void EditorAdSDK::ShowRewardedVideo(AdCallback, AdCallback onShowSuccess, AdCallback,
                                    AdCloseCallback onAdClose) {
    TraceAd("ShowRewardedVideo", "closed");
    AnalyticsSdkManager& analytics = AnalyticsSdkManager::instance();
    analytics.LogEvent("RewardVideo_ShowChance", {});
    if (onShowSuccess) onShowSuccess();
    analytics.LogEvent("RewardVideo_ShowSuccess", {});
    RestartCoolDown();
    if (onAdClose) onAdClose(true);
}

void EditorAdSDK::ShowInterstitial(AdCallback, AdCallback onShowSuccess, AdCallback,
                                   AdCloseCallback onAdClose) {
    TraceAd("ShowInterstitial", "closed");
    AnalyticsSdkManager& analytics = AnalyticsSdkManager::instance();
    analytics.LogEvent("GameInst_ShowChance", {});
    if (onShowSuccess) onShowSuccess();
    analytics.LogEvent("GameInst_ShowSuccess", {});
    RestartCoolDown();
    if (onAdClose) onAdClose(true);
}

}  // namespace QVBaseCore
