#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "services/AdBannerPosition.h"

namespace QVBaseCore {

// Callbacks of an advertisement request; any of them may be empty.
using AdCallback = std::function<void()>;
using AdCloseCallback = std::function<void(bool isSuccess)>;

// The ad service's facade: the operations every adapter offers, reached through
// AdSdkManager::instance(). Main thread only. The base operations do nothing (the queries
// answer false), so a bare BaseAdSdk is a service without advertisements.
//
// The contract callers rely on:
//  - ShowRewardedVideo: with no video available, onNotAvailable, onShowFail and onAdClose(false)
//    are called at once, in that order. Otherwise onShowSuccess comes when the reward is
//    granted, onAdClose when the video closes (true only if the reward came first), onShowFail
//    if the video fails to show.
//  - ShowInterstitial: exactly one of onNotAvailable, onShowFail and onAdClose(true) ends the
//    request; onShowSuccess may come before onAdClose.
//  - isCanShowInterstital: callers test it before asking for an interstitial.
class BaseAdSdk : public eng::Component {
  public:
    bool isInit = false;
    // An advertisement has been handed over for showing and has not closed yet.
    bool isOnShowAds = false;
    // The banner is wanted on screen.
    bool bannerShowed = false;
    std::string adsId;
    // The cool-down after the last advertisement has passed: false at start, set 20 s of game
    // time after Init and again 20 s after every advertisement that closes.
    bool isCanShowInterstital = false;

    virtual void Init() {}
    virtual bool IsRewardedVideoAvailable() { return false; }
    virtual void ShowRewardedVideo(AdCallback onNotAvailable, AdCallback onShowSuccess,
                                   AdCallback onShowFail, AdCloseCallback onAdClose);
    virtual void LoadInterstitial(AdCallback onLoadFail);
    virtual bool IsInterstitialReady() { return false; }
    virtual void ShowInterstitial(AdCallback onNotAvailable, AdCallback onShowSuccess,
                                  AdCallback onShowFail, AdCloseCallback onAdClose);
    virtual void LoadBanner(AdBannerPosition pos);
    virtual void ShowBanner() {}
    virtual void HideBanner() {}

  protected:
    // Seconds left of the interstitial cool-down.
    int _time = kCoolDownSeconds;
    static constexpr int kCoolDownSeconds = 20;

    // Starts the cool-down routine: every second of game time counts _time down; at 0 it sets
    // isCanShowInterstital and counts again from 20. Frozen game time does not count.
    void StartCoolDown();
    // What every adapter does when an advertisement closes: the flag drops and the count
    // starts again from 20 (the running routine sets the flag on its 20th tick from now).
    void RestartCoolDown();

  private:
    eng::Routine CoolDownRoutine();
    eng::RoutineHandle _coolDown;
};

}  // namespace QVBaseCore
