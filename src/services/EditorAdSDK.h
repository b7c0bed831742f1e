#pragma once

#include "services/BaseAdSdk.h"

namespace QVBaseCore {

// The adapter without an advertising SDK: every advertisement is available and succeeds at
// once. ShowRewardedVideo and ShowInterstitial call onShowSuccess and then onAdClose(true)
// before returning. Like a real adapter it keeps the interstitial cool-down (so callers'
// interstitial paths run), logs the request and outcome analytics events, and writes one
// "ad" trace line per request.
class EditorAdSDK : public BaseAdSdk {
  public:
    BC_COMPONENT(EditorAdSDK)

    void Init() override;
    bool IsRewardedVideoAvailable() override { return true; }
    void ShowRewardedVideo(AdCallback onNotAvailable, AdCallback onShowSuccess,
                           AdCallback onShowFail, AdCloseCallback onAdClose) override;
    bool IsInterstitialReady() override { return true; }
    void ShowInterstitial(AdCallback onNotAvailable, AdCallback onShowSuccess,
                          AdCallback onShowFail, AdCloseCallback onAdClose) override;
};

}  // namespace QVBaseCore
