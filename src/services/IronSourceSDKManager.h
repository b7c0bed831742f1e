#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "services/AdOverlay.h"
#include "services/BaseAdSdk.h"
#include "services/mediation/MediationBehaviour.h"
#include "services/mediation/MediationSdk.h"

namespace eng {
class Engine;
}

namespace QVBaseCore {

// The adapter over the mediation SDK: turns its events into the callers' callbacks, freezes
// game time (time scale 0) while an advertisement is on screen, reloads after failures,
// keeps the interstitial cool-down and logs the analytics event of every request and outcome.
//
// Every SDK event is handled on the main thread: its handler is queued through the engine's
// dispatcher and runs at the start of a later frame, in the order the SDK raised them. (The
// SDK may raise them from a thread of its own; nothing here then runs off the main thread.)
// Each handled event and each request writes an "ad" trace line (event, format, placement,
// code).
class IronSourceSDKManager : public BaseAdSdk {
  public:
    BC_COMPONENT(IronSourceSDKManager)

    // The app key of the game with the mediation service (9 lower-case hex characters),
    // taken from the engine's ServiceConfig when the adapter is made.
    std::string ANDROID_APP_KEY;
    std::string IOS_APP_KEY;
    // The latest rewarded-video request's callbacks.
    AdCallback onRewardVideoShowSuccess;
    AdCallback onRewardVideoShowFail;
    AdCallback onInterstitialVideoLoadFail;
    // The open interstitial request's callbacks (all empty when none is open).
    AdCallback onInterstitialVideoShowSuccess;
    AdCallback onInterstitialVideoShowFail;
    AdCloseCallback OnAdClose;
    AdCloseCallback OnintertitisAdClose;
    bool bannerLoaded = false;
    // Failed banner loads so far.
    int32_t bannerLoadRetryCount = 0;
    // The current advertisement has succeeded (reward granted, or interstitial shown).
    bool isAdShowSuccess = false;
    bool interstitialLoadFail = false;
    // Seconds (real time) before a failed load is tried again.
    int32_t failureWaitTime = 30;

    // Takes the app key and makes the SDK with the behaviour of the engine's ServiceConfig.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    ~IronSourceSDKManager() override;

    // Configures and initialises the SDK, subscribes to its events, loads the first
    // interstitial and starts the banner and cool-down routines. Later calls only log.
    void Init() override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(AdCallback onNotAvailable, AdCallback onShowSuccess,
                           AdCallback onShowFail, AdCloseCallback onAdClose) override;
    // Asks the SDK for an interstitial; the argument is not used.
    void LoadInterstitial(AdCallback onLoadFail) override;
    bool IsInterstitialReady() override;
    void ShowInterstitial(AdCallback onNotAvailable, AdCallback onShowSuccess,
                          AdCallback onShowFail, AdCloseCallback onAdClose) override;
    void LoadBanner(AdBannerPosition pos) override;
    void ShowBanner() override;
    void HideBanner() override;

    // The SDK this adapter drives (for drawing its advertisements and for tests).
    mediation::MediationSdk* sdk() const { return _sdk.get(); }
    // An interstitial request is open (shown or being shown).
    bool interstitialOpen() const { return _interstitialOpen; }

  private:
    enum class Format { None, Rewarded, Interstitial };

    void Subscribe();
    // Queues `fn` (a handler of an SDK event) for the main thread.
    void OnMainThread(std::function<void(IronSourceSDKManager&)> fn);
    void Freeze(Format format);
    // Time scale back to 1 and isOnShowAds cleared, when `format` is what froze the game.
    void Restore(Format format);
    void EndInterstitialRequest();
    void ReloadInterstitialLater();
    eng::Routine BannerRoutine();

    void RewardedRewarded(const std::string& placement);
    void RewardedClosed();
    void RewardedShowFailed(const mediation::MediationError& error);
    void InterstitialShowSucceeded();
    void InterstitialShowFailed(const mediation::MediationError& error);
    void InterstitialLoadFailed(const mediation::MediationError& error);
    void InterstitialClosed();
    void BannerLoadedFirst();
    void BannerLoadFailed(const mediation::MediationError& error);

    bool _interstitialOpen = false;
    Format _frozenBy = Format::None;
    eng::Engine* _engine = nullptr;
    eng::Ref<IronSourceSDKManager> _self;
    AdOverlay::Handle _overlay;  // the drawing of the SDK's advertisements and their input
    // Last: destroyed first, so the SDK's thread has stopped before anything it reaches.
    std::unique_ptr<mediation::MediationSdk> _sdk;
};

}  // namespace QVBaseCore
