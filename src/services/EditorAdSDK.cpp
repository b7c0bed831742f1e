#include "services/EditorAdSDK.h"

#include "core/UtilsLog.h"
#include "engine/core/Trace.h"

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
    if (onShowSuccess) onShowSuccess();
    RestartCoolDown();
    if (onAdClose) onAdClose(true);
}

void EditorAdSDK::ShowInterstitial(AdCallback, AdCallback onShowSuccess, AdCallback,
                                   AdCloseCallback onAdClose) {
    TraceAd("ShowInterstitial", "closed");
    if (onShowSuccess) onShowSuccess();
    RestartCoolDown();
    if (onAdClose) onAdClose(true);
}

}  // namespace QVBaseCore
