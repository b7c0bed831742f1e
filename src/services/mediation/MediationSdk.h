#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "services/mediation/MediationError.h"

namespace mediation {

enum class BannerPlacement { Top, Bottom };

// The operations an ad adapter needs from a mediation SDK and the events it raises.
//
// Events may be raised in whatever context the SDK chooses (a thread of its own, or inside
// the call that caused them); a handler must not assume the caller's thread. Handlers of one
// event run in subscription order. Subscribing is safe at any time.
class MediationSdk {
  public:
    using Handler = std::function<void()>;
    using PlacementHandler = std::function<void(const std::string& placement)>;
    using ErrorHandler = std::function<void(const MediationError&)>;

    virtual ~MediationSdk() = default;

    // Configuration, in the order an adapter calls it before Init.
    virtual void SetClientSideCallbacks(bool on) = 0;
    virtual void ShouldTrackNetworkState(bool on) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void Init(const std::string& appKey) = 0;

    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;

    // Loads one banner of the SDK's standard size at the top or bottom of the screen.
    virtual void LoadBanner(BannerPlacement where) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;

    virtual void OnApplicationPause(bool paused) = 0;

    // The host's frame, `realSeconds` of real time long. An SDK that raises its events on the
    // caller's side raises those now due from here; a threaded one ignores it.
    virtual void Tick(double realSeconds) { (void)realSeconds; }

    void OnRewardedVideoAdOpened(Handler h) { Add(rewardedOpened_, std::move(h)); }
    void OnRewardedVideoAdClosed(Handler h) { Add(rewardedClosed_, std::move(h)); }
    void OnRewardedVideoAdStarted(Handler h) { Add(rewardedStarted_, std::move(h)); }
    void OnRewardedVideoAdRewarded(PlacementHandler h) { Add(rewarded_, std::move(h)); }
    void OnRewardedVideoAdShowFailed(ErrorHandler h) { Add(rewardedShowFailed_, std::move(h)); }
    void OnRewardedVideoAdClicked(PlacementHandler h) { Add(rewardedClicked_, std::move(h)); }
    void OnInterstitialAdLoadFailed(ErrorHandler h) { Add(interLoadFailed_, std::move(h)); }
    void OnInterstitialAdShowSucceeded(Handler h) { Add(interShowSucceeded_, std::move(h)); }
    void OnInterstitialAdShowFailed(ErrorHandler h) { Add(interShowFailed_, std::move(h)); }
    void OnInterstitialAdClicked(Handler h) { Add(interClicked_, std::move(h)); }
    void OnInterstitialAdClosed(Handler h) { Add(interClosed_, std::move(h)); }
    void OnBannerAdLoaded(Handler h) { Add(bannerLoaded_, std::move(h)); }
    void OnBannerAdLoadFailed(ErrorHandler h) { Add(bannerLoadFailed_, std::move(h)); }

  protected:
    // For implementations: call every handler of one event, outside the subscription lock.
    void RaiseRewardedOpened() { Raise(rewardedOpened_); }
    void RaiseRewardedClosed() { Raise(rewardedClosed_); }
    void RaiseRewardedStarted() { Raise(rewardedStarted_); }
    void RaiseRewarded(const std::string& p) { Raise(rewarded_, p); }
    void RaiseRewardedShowFailed(const MediationError& e) { Raise(rewardedShowFailed_, e); }
    void RaiseRewardedClicked(const std::string& p) { Raise(rewardedClicked_, p); }
    void RaiseInterstitialLoadFailed(const MediationError& e) { Raise(interLoadFailed_, e); }
    void RaiseInterstitialShowSucceeded() { Raise(interShowSucceeded_); }
    void RaiseInterstitialShowFailed(const MediationError& e) { Raise(interShowFailed_, e); }
    void RaiseInterstitialClicked() { Raise(interClicked_); }
    void RaiseInterstitialClosed() { Raise(interClosed_); }
    void RaiseBannerLoaded() { Raise(bannerLoaded_); }
    void RaiseBannerLoadFailed(const MediationError& e) { Raise(bannerLoadFailed_, e); }

  private:
    template <class H>
    void Add(std::vector<H>& list, H h) {
        if (!h) return;
        std::lock_guard lock(subscriptions_);
        list.push_back(std::move(h));
    }
    template <class H, class... Args>
    void Raise(const std::vector<H>& list, const Args&... args) {
        std::vector<H> copy;
        {
            std::lock_guard lock(subscriptions_);
            copy = list;
        }
        for (const H& h : copy) h(args...);
    }

    std::mutex subscriptions_;
    std::vector<Handler> rewardedOpened_, rewardedClosed_, rewardedStarted_;
    std::vector<PlacementHandler> rewarded_, rewardedClicked_;
    std::vector<ErrorHandler> rewardedShowFailed_;
    std::vector<ErrorHandler> interLoadFailed_, interShowFailed_;
    std::vector<Handler> interShowSucceeded_, interClicked_, interClosed_;
    std::vector<Handler> bannerLoaded_;
    std::vector<ErrorHandler> bannerLoadFailed_;
};

}  // namespace mediation
