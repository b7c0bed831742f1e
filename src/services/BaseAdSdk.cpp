/*
 * Gives the facade its empty operations and a cool-down: one endless routine counts _time down
 * once a second, and RestartCoolDown only resets the values that routine works on.
 */
#include "services/BaseAdSdk.h"

namespace QVBaseCore {

void BaseAdSdk::ShowRewardedVideo(AdCallback, AdCallback, AdCallback, AdCloseCallback) {}

void BaseAdSdk::LoadInterstitial(AdCallback) {}

void BaseAdSdk::ShowInterstitial(AdCallback, AdCallback, AdCallback, AdCloseCallback) {}

void BaseAdSdk::LoadBanner(AdBannerPosition) {}

void BaseAdSdk::StartCoolDown() {
    // Stopping the earlier routine first keeps a single counter; two would take 2 off _time each
    // second.
    StopRoutine(_coolDown);
    _coolDown = StartRoutine(CoolDownRoutine());
}

void BaseAdSdk::RestartCoolDown() {
    isCanShowInterstital = false;
    _time = kCoolDownSeconds;
}

eng::Routine BaseAdSdk::CoolDownRoutine() {
    _time = kCoolDownSeconds;
    for (;;) {
        co_await eng::WaitSeconds(1);
        _time -= 1;
        if (_time <= 0) {
            isCanShowInterstital = true;
            _time = kCoolDownSeconds;
        }
    }
}

}  // namespace QVBaseCore
