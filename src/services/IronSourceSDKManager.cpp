/*
 * Connects the game to an event-driven mediation SDK. Requests go to the SDK directly, and its
 * events return through Subscribe and OnMainThread to handlers that call the stored callbacks.
 * Awake creates the SDK, Init has to follow before a video or interstitial counts as available,
 * and OnDestroy shuts it down. Freeze and Restore stop and restart game time around an
 * advertisement, while failed loads are tried again on a timer.
 */
#include "services/IronSourceSDKManager.h"

#include <string>

#include "core/TimerCore.h"
#include "core/UtilsLog.h"
#include "engine/core/Log.h"
#include "engine/platform/Language.h"
#include "engine/scene/Engine.h"
#include "services/AdOverlay.h"
#include "services/AdTrace.h"
#include "services/AnalyticsSdkManager.h"
#include "services/ServiceConfig.h"
#include "services/mediation/SimulatedMediation.h"
#include "ui/UIManager.h"

namespace QVBaseCore {

namespace {
constexpr const char* kRewarded = "rewarded";
constexpr const char* kInterstitial = "interstitial";
constexpr const char* kBanner = "banner";

void Analytics(const char* name) {
    // The braces select the overload that takes a table, so the event carries an empty table
    // rather than none.
    AnalyticsSdkManager::instance().LogEvent(name, {});
}
void AnalyticsError(const char* name, const mediation::MediationError& error) {
    AnalyticsSdkManager::instance().LogEvent(name, {{"errorcode", std::to_string(error.code)}});
}
void Call(const AdCallback& fn) {
    if (fn) fn();
}
}  // namespace

void IronSourceSDKManager::Awake() {
    const ServiceConfig& config = ServiceConfig::Of(eng::Engine::Current());
    ANDROID_APP_KEY = config.adAppKey;
    _sdk = std::make_unique<mediation::SimulatedMediation>(config.adBehaviour);
}

// Covers an adapter that goes away without OnDestroy; after OnDestroy the pointer is already null
// and this does nothing.
IronSourceSDKManager::~IronSourceSDKManager() {
    _sdk.reset();
}

void IronSourceSDKManager::OnDestroy() {
    // The overlay was installed on the SDK object, so it is removed while that object still
    // exists.
    if (_engine) AdOverlay::Remove(*_engine, _overlay);
    _overlay = {};
    // No SDK event may reach a destroyed adapter: the SDK's thread stops here.
    _sdk.reset();
}

void IronSourceSDKManager::Update() {
    // Unscaled time keeps the SDK advancing while Freeze holds the time scale at 0; scaled time
    // would stand still. _engine is null until Init, so no tick happens earlier.
    if (_sdk && _engine) _sdk->Tick(_engine->time().unscaledDeltaTime);
}

void IronSourceSDKManager::OnApplicationPause(bool paused) {
    if (_sdk) _sdk->OnApplicationPause(paused);
}

void IronSourceSDKManager::Init() {
    UtilsLog::Log("IronSourceManager init..");
    if (isInit || !_sdk) return;
    isInit = true;
    // _engine and _self are set before Subscribe because OnMainThread uses both as soon as an
    // event arrives.
    _engine = &eng::Engine::Current();
    _self.Reset(this);

    _sdk->SetClientSideCallbacks(true);
    _sdk->ShouldTrackNetworkState(true);
    _sdk->ValidateIntegration();
    _sdk->Init(ANDROID_APP_KEY);
    Subscribe();
    // The overlay works with the simulated SDK only; for another implementation the cast gives
    // null and _overlay stays empty.
    if (auto* simulated = dynamic_cast<mediation::SimulatedMediation*>(_sdk.get()))
        _overlay = AdOverlay::Install(*_engine, *simulated);
    StartRoutine(BannerRoutine());
    StartCoolDown();
}

void IronSourceSDKManager::OnMainThread(std::function<void(IronSourceSDKManager&)> fn) {
    // Runs on the SDK's side: touches nothing but the dispatcher (written once in Init).
    _engine->Dispatch([self = _self, fn = std::move(fn)] {
        // The queue holds a Ref instead of a plain pointer, so an event that is still waiting when
        // the adapter is destroyed is dropped here.
        if (IronSourceSDKManager* adapter = self.Get()) fn(*adapter);
    });
}

void IronSourceSDKManager::Subscribe() {
    using mediation::MediationError;
    mediation::MediationSdk& sdk = *_sdk;
    sdk.OnRewardedVideoAdOpened([this] {
        OnMainThread([](auto&) {
            UtilsLog::Log("onRewardedVideoAdOpen");
            AdTrace::Write("RewardedVideoAdOpened", kRewarded);
        });
    });
    sdk.OnRewardedVideoAdClosed([this] { OnMainThread([](auto& a) { a.RewardedClosed(); }); });
    sdk.OnRewardedVideoAdStarted([this] {
        OnMainThread([](auto&) {
            UtilsLog::Log("RewardedVideoAdStartedEvent");
            AdTrace::Write("RewardedVideoAdStarted", kRewarded);
        });
    });
    sdk.OnRewardedVideoAdRewarded([this](const std::string& placement) {
        OnMainThread([placement](auto& a) { a.RewardedRewarded(placement); });
    });
    sdk.OnRewardedVideoAdShowFailed([this](const MediationError& e) {
        OnMainThread([e](auto& a) { a.RewardedShowFailed(e); });
    });
    sdk.OnRewardedVideoAdClicked([this](const std::string& placement) {
        OnMainThread([placement](auto&) {
            UtilsLog::Log("RewardedVideoAdClickedEvent");
            AdTrace::Write("RewardedVideoAdClicked", kRewarded, placement);
            Analytics("RewardVideo_Click");
        });
    });
    sdk.OnInterstitialAdLoadFailed([this](const MediationError& e) {
        OnMainThread([e](auto& a) { a.InterstitialLoadFailed(e); });
    });
    sdk.OnInterstitialAdShowSucceeded(
        [this] { OnMainThread([](auto& a) { a.InterstitialShowSucceeded(); }); });
    sdk.OnInterstitialAdShowFailed([this](const MediationError& e) {
        OnMainThread([e](auto& a) { a.InterstitialShowFailed(e); });
    });
    sdk.OnInterstitialAdClicked([this] {
        OnMainThread([](auto&) {
            eng::Log::Info("onInterstitialAdClicked");
            AdTrace::Write("InterstitialAdClicked", kInterstitial);
            Analytics("GameInst_Click");
        });
    });
    sdk.OnInterstitialAdClosed([this] { OnMainThread([](auto& a) { a.InterstitialClosed(); }); });
    sdk.OnBannerAdLoaded([this] { OnMainThread([](auto& a) { a.BannerLoadedFirst(); }); });

    // Placed after the interstitial handlers, so that a failure of this first load is caught and
    // leads to a retry.
    sdk.LoadInterstitial();

    sdk.OnBannerAdLoadFailed(
        [this](const MediationError& e) { OnMainThread([e](auto& a) { a.BannerLoadFailed(e); }); });
    sdk.OnBannerAdLoaded([this] { OnMainThread([](auto& a) { a.ShowBanner(); }); });
}

// Runs once, asking for the first banner after five seconds; later attempts come from the timer in
// BannerLoadFailed.
eng::Routine IronSourceSDKManager::BannerRoutine() {
    co_await eng::WaitSeconds(5);
    LoadBanner(AdBannerPosition::BOTTOM);
}

// Records which format stopped the game, since Restore acts only on a matching format. A path that
// ends an advertisement without that Restore leaves the time scale at 0.
void IronSourceSDKManager::Freeze(Format format) {
    _frozenBy = format;
    eng::Engine::Current().time().timeScale = 0;
    isOnShowAds = true;
}

void IronSourceSDKManager::Restore(Format format) {
    // Only the advertisement that froze the game gives its time back: an interstitial's
    // failure must not start the game under a rewarded video that is still on screen.
    if (_frozenBy != format) return;
    _frozenBy = Format::None;
    // The scale returns to 1, not to whatever it was before Freeze.
    eng::Engine::Current().time().timeScale = 1;
    isOnShowAds = false;
}

// ---- Rewarded video ----

bool IronSourceSDKManager::IsRewardedVideoAvailable() {
    // The SDK object exists from Awake on, so isInit is needed as well to refuse requests made
    // before Init.
    return _sdk && isInit && _sdk->IsRewardedVideoAvailable();
}

void IronSourceSDKManager::ShowRewardedVideo(AdCallback onNotAvailable, AdCallback onShowSuccess,
                                             AdCallback onShowFail, AdCloseCallback onAdClose) {
    UtilsLog::LogError("Bengin Show RewardVideo!!!!");
    AdTrace::Write("ShowRewardedVideo", kRewarded);
    Analytics("RewardVideo_ShowChance");
    // Stored before the availability test, because the unavailable path below calls two of them
    // from these members.
    onRewardVideoShowSuccess = std::move(onShowSuccess);
    onRewardVideoShowFail = std::move(onShowFail);
    OnAdClose = std::move(onAdClose);
    isAdShowSuccess = false;
    if (!IsRewardedVideoAvailable()) {
        AdTrace::Write("RewardedVideoNotAvailable", kRewarded);
        Call(onNotAvailable);
        Call(onRewardVideoShowFail);
        if (OnAdClose) OnAdClose(false);
        if (UIManager* ui = UIManager::Instance()) ui->ShowNotice(eng::Tr("Ad Load Failed!!!"));
        return;
    }
    Freeze(Format::Rewarded);
    _sdk->ShowRewardedVideo();
}

void IronSourceSDKManager::RewardedRewarded(const std::string& placement) {
    UtilsLog::Log("onRewardedVideoAdRewarded--->");
    AdTrace::Write("RewardedVideoAdRewarded", kRewarded, placement);
    if (onRewardVideoShowSuccess) {
        // Emptying the member before the call makes the reward one-shot: a repeated event for the
        // same request finds nothing to call. The local copy also keeps the function alive if the
        // callback replaces the member.
        AdCallback success = std::move(onRewardVideoShowSuccess);
        onRewardVideoShowSuccess = nullptr;
        success();
    }
    isAdShowSuccess = true;
    Analytics("RewardVideo_ShowSuccess");
}

void IronSourceSDKManager::RewardedClosed() {
    UtilsLog::LogError("onRewardedVideoAdClosed--------------->");
    AdTrace::Write("RewardedVideoAdClosed", kRewarded);
    // The flag turns true only in RewardedRewarded. A reward followed by a close therefore reports
    // true, and a close with no reward before it reports false.
    if (OnAdClose) OnAdClose(isAdShowSuccess);
    Restore(Format::Rewarded);
    isAdShowSuccess = false;
    // Rewarded videos count towards the interstitial cool-down too: callers that test
    // isCanShowInterstital wait another 20 seconds of game time.
    RestartCoolDown();
}

// Ends the request through onShowFail alone: OnAdClose is not called, and the cool-down keeps its
// count because no advertisement closed.
void IronSourceSDKManager::RewardedShowFailed(const mediation::MediationError& error) {
    UtilsLog::LogError("onRewardedVideoAdShowFailed--->");
    AdTrace::Write("RewardedVideoAdShowFailed", kRewarded, {}, error.code);
    if (onRewardVideoShowFail) {
        AdCallback fail = std::move(onRewardVideoShowFail);
        onRewardVideoShowFail = nullptr;
        fail();
    }
    Restore(Format::Rewarded);
    AnalyticsError("RewardVideo_ShowFail", error);
}

// ---- Interstitial ----

void IronSourceSDKManager::LoadInterstitial(AdCallback) {
    AdTrace::Write("LoadInterstitial", kInterstitial);
    if (_sdk) _sdk->LoadInterstitial();
}

bool IronSourceSDKManager::IsInterstitialReady() {
    return _sdk && isInit && _sdk->IsInterstitialReady();
}

void IronSourceSDKManager::ShowInterstitial(AdCallback onNotAvailable, AdCallback onShowSuccess,
                                            AdCallback onShowFail, AdCloseCallback onAdClose) {
    AdTrace::Write("ShowInterstitial", kInterstitial);
    Analytics("GameInst_ShowChance");
    isAdShowSuccess = false;
    if (!IsInterstitialReady()) {
        eng::Log::Info("Interstitial ad not ready");
        AdTrace::Write("InterstitialNotReady", kInterstitial);
        Call(onNotAvailable);
        // Starts a load now so that a later request has a chance of finding an interstitial ready.
        LoadInterstitial(nullptr);
        return;
    }
    // Unlike the rewarded path, callbacks are stored only once the request is accepted. A refused
    // request gets onNotAvailable alone and leaves these members untouched.
    onInterstitialVideoShowSuccess = std::move(onShowSuccess);
    onInterstitialVideoShowFail = std::move(onShowFail);
    OnintertitisAdClose = std::move(onAdClose);
    _interstitialOpen = true;
    _sdk->ShowInterstitial();
    // Freezing after the show call is still in time: an event raised inside that call is only
    // queued, so its Restore cannot run before this.
    Freeze(Format::Interstitial);
}

// Closes the request and drops its callbacks. A handler that still has to call one must move it
// out first, as the failure and close handlers do.
void IronSourceSDKManager::EndInterstitialRequest() {
    _interstitialOpen = false;
    onInterstitialVideoShowSuccess = nullptr;
    onInterstitialVideoShowFail = nullptr;
    OnintertitisAdClose = nullptr;
}

void IronSourceSDKManager::ReloadInterstitialLater() {
    // The timer can outlast the adapter, so it carries a Ref. The SDK is tested separately because
    // OnDestroy frees it on its own.
    TimerCore::StartTimmer(static_cast<float>(failureWaitTime), [self = _self](std::any) {
        if (IronSourceSDKManager* adapter = self.Get())
            if (adapter->_sdk) adapter->_sdk->LoadInterstitial();
    });
}

// Uses up the success callback but leaves the request open; the close or failure that follows ends
// it.
void IronSourceSDKManager::InterstitialShowSucceeded() {
    AdTrace::Write("InterstitialAdShowSucceeded", kInterstitial);
    isAdShowSuccess = true;
    if (onInterstitialVideoShowSuccess) {
        AdCallback success = std::move(onInterstitialVideoShowSuccess);
        onInterstitialVideoShowSuccess = nullptr;
        success();
    }
    Analytics("GameInst_ShowSuccess");
}

void IronSourceSDKManager::InterstitialShowFailed(const mediation::MediationError& error) {
    eng::Log::Info("InterstitialAdShowFailedEvent");
    AdTrace::Write("InterstitialAdShowFailed", kInterstitial, {}, error.code);
    AdCallback fail = std::move(onInterstitialVideoShowFail);
    // Ended before the callback runs, so the callback already sees interstitialOpen() as false.
    EndInterstitialRequest();
    Call(fail);
    Restore(Format::Interstitial);
    ReloadInterstitialLater();
    AnalyticsError("GameInst_ShowFail", error);
}

void IronSourceSDKManager::InterstitialLoadFailed(const mediation::MediationError& error) {
    eng::Log::Info("onInterstitialAdLoadFailed");
    AdTrace::Write("InterstitialAdLoadFailed", kInterstitial, {}, error.code);
    // Loads also run in the background with no request open, and such a failure has no caller to
    // tell. If a request is open, the failure ends it as a failed show.
    if (_interstitialOpen) {
        AdCallback fail = std::move(onInterstitialVideoShowFail);
        EndInterstitialRequest();
        Call(fail);
    }
    Restore(Format::Interstitial);
    // A retry that fails comes back to this handler and sets the next timer. With the default wait
    // of 30, loads that fail at once are repeated at about 30, 60 and 90 seconds until one
    // succeeds.
    ReloadInterstitialLater();
}

void IronSourceSDKManager::InterstitialClosed() {
    AdTrace::Write("InterstitialAdClosed", kInterstitial);
    isAdShowSuccess = true;
    // Game time runs again before the caller hears of the close.
    Restore(Format::Interstitial);
    AdCloseCallback close = std::move(OnintertitisAdClose);
    EndInterstitialRequest();
    if (close) close(true);
    // Loads the next interstitial straight away, so that it can be ready by the time the cool-down
    // ends.
    if (_sdk) _sdk->LoadInterstitial();
    RestartCoolDown();
}

// ---- Banner ----

void IronSourceSDKManager::LoadBanner(AdBannerPosition pos) {
    // Any other position is ignored, without even a trace line.
    if (pos != AdBannerPosition::BOTTOM && pos != AdBannerPosition::TOP) return;
    AdTrace::Write("LoadBanner", kBanner, pos == AdBannerPosition::TOP ? "TOP" : "BOTTOM");
    if (_sdk)
        _sdk->LoadBanner(pos == AdBannerPosition::TOP ? mediation::BannerPlacement::Top
                                                      : mediation::BannerPlacement::Bottom);
}

void IronSourceSDKManager::BannerLoadedFirst() {
    AdTrace::Write("BannerAdLoaded", kBanner);
    if (!_sdk) return;
    // Applies the wish remembered in bannerShowed, which may have changed while the load was under
    // way.
    if (bannerShowed)
        _sdk->DisplayBanner();
    else
        _sdk->HideBanner();
}

void IronSourceSDKManager::ShowBanner() {
    // Repeated calls stop here and add no trace line; HideBanner has no such test and writes one
    // each time.
    if (bannerShowed) return;
    bannerShowed = true;
    AdTrace::Write("ShowBanner", kBanner);
    if (_sdk) _sdk->DisplayBanner();
}

void IronSourceSDKManager::HideBanner() {
    bannerShowed = false;
    AdTrace::Write("HideBanner", kBanner);
    if (_sdk) _sdk->HideBanner();
}

void IronSourceSDKManager::BannerLoadFailed(const mediation::MediationError& error) {
    // The count is only reported and sets no limit: each failure schedules another load after
    // failureWaitTime seconds.
    ++bannerLoadRetryCount;
    AdTrace::Write("BannerAdLoadFailed", kBanner, {}, error.code);
    UtilsLog::LogError("banner ad load fail:" + error.text +
                       ", retryCount:" + std::to_string(bannerLoadRetryCount));
    bannerLoaded = false;
    TimerCore::StartTimmer(static_cast<float>(failureWaitTime), [self = _self](std::any) {
        if (IronSourceSDKManager* adapter = self.Get())
            adapter->LoadBanner(AdBannerPosition::BOTTOM);
    });
}

}  // namespace QVBaseCore
