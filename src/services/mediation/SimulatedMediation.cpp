/*
 * Simulates an advertising SDK: loads, shows, clicks and closes become timed entries in one queue,
 * and running an entry changes the state and raises the events. In test mode the queue runs on the
 * calling thread against a clock that Tick advances; otherwise a worker thread runs it on the
 * steady clock. Both modes share the state under one mutex, which is released before an event is
 * raised so that handlers can call back in. Rewarded videos reload by themselves after Init, while
 * interstitials and banners load on request.
 */
#include "services/mediation/SimulatedMediation.h"

#include <algorithm>
#include <chrono>

namespace mediation {

namespace {
MediationError NoFill() {
    return {MediationError::kNoFill, "No ads to show (no fill)"};
}
MediationError NotReady() {
    return {MediationError::kNotReady, "Show called with no advertisement loaded"};
}
MediationError ShowFailed() {
    return {MediationError::kShowFailed, "The advertisement could not be presented"};
}
MediationError NotInitialised() {
    return {MediationError::kNotInitialised, "The SDK is not initialised"};
}
}  // namespace

SimulatedMediation::SimulatedMediation(MediationBehaviour behaviour)
    : testMode_(behaviour.testMode), behaviour_(behaviour), rng_(behaviour.seed) {
    // Started in the body, when all members the worker uses have been constructed.
    if (!testMode_) thread_ = std::thread([this] { Worker(); });
}

SimulatedMediation::~SimulatedMediation() {
    {
        // Entries not yet run are dropped without their events. The join below waits for a
        // callback already running, which may still use the members.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

// The caller holds the lock. In test mode time stands still between Ticks; otherwise it is the
// seconds since start_.
double SimulatedMediation::NowLocked() const {
    if (testMode_) return virtualNow_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

// Each show gets a new number. Entries queued for it carry that number, so that FinishWatch and
// CloseShow can tell a late entry from one meant for the current show.
unsigned SimulatedMediation::BeginShowLocked(Format format) {
    showing_ = format;
    watched_ = false;
    showEnds_ = NowLocked() + behaviour_.watchSeconds;
    return ++showId_;
}

// Chances of 0 or less and of 1 or more are settled without using the generator, so they don't
// shift the sequence of later draws. At 0.3, a drawn 0.25 succeeds and 0.3 does not.
bool SimulatedMediation::DrawLocked(double chance) {
    if (chance <= 0) return false;
    if (chance >= 1) return true;
    return std::uniform_real_distribution<double>(0, 1)(rng_) < chance;
}

void SimulatedMediation::Record(const char* call) {
    std::lock_guard lock(mutex_);
    calls_.emplace_back(call);
}

// Call without the lock held, as this takes it and RunDue takes it again. In test mode an entry
// with delay 0 runs before this returns, unless an entry is already running; then it waits its
// turn. After stopping has begun, new entries are dropped.
void SimulatedMediation::Schedule(double delay, std::function<void()> fn) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        queue_.push_back({NowLocked() + std::max(0.0, delay), order_++, std::move(fn)});
    }
    if (testMode_)
        RunDue();
    else
        wake_.notify_all();
}

void SimulatedMediation::RunDue() {
    for (;;) {
        std::function<void()> run;
        {
            std::lock_guard lock(mutex_);
            // A handler that calls back into the SDK only queues: the outer loop runs it, so
            // events keep their order.
            auto due = std::min_element(queue_.begin(), queue_.end(), [](auto& a, auto& b) {
                // Entries due at the same time run in the order they were queued: with due times
                // 5, 3 and 3 and orders 0, 1 and 2, they run as 1, 2, 0.
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
            if (draining_ || due == queue_.end() || due->due > virtualNow_) return;
            draining_ = true;
            // Taken out of the queue before it runs, because the callback may push entries and so
            // invalidate the iterator.
            run = std::move(due->run);
            queue_.erase(due);
        }
        run();
        std::lock_guard lock(mutex_);
        draining_ = false;
    }
}

void SimulatedMediation::Worker() {
    // Holds the lock except while waiting or running a callback. After every wait it searches the
    // queue again, since an earlier entry or the stop may have been what woke it.
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        auto due = std::min_element(queue_.begin(), queue_.end(), [](auto& a, auto& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (due == queue_.end()) {
            wake_.wait(lock);
            continue;
        }
        const double wait = due->due - NowLocked();
        if (wait > 0) {
            wake_.wait_for(lock, std::chrono::duration<double>(wait));
            continue;
        }
        std::function<void()> run = std::move(due->run);
        queue_.erase(due);
        lock.unlock();
        run();
        lock.lock();
    }
}

void SimulatedMediation::Tick(double realSeconds) {
    if (!testMode_) return;
    {
        std::lock_guard lock(mutex_);
        // The clock jumps the whole step before anything runs, so follow-up entries count from the
        // new time. With a load due at 2, Tick(10) from 0 runs it at 10, and a retry 5 seconds
        // later is due at 15, not 7.
        virtualNow_ += std::max(0.0, realSeconds);
    }
    RunDue();
}

void SimulatedMediation::SetClientSideCallbacks(bool) {
    Record("SetClientSideCallbacks");
}

void SimulatedMediation::ShouldTrackNetworkState(bool) {
    Record("ShouldTrackNetworkState");
}

void SimulatedMediation::ValidateIntegration() {
    Record("ValidateIntegration");
}

void SimulatedMediation::Init(const std::string& appKey) {
    Record("Init");
    std::lock_guard lock(mutex_);
    // A repeated Init or an empty key changes nothing, though the call is still recorded.
    if (initialised_ || appKey.empty()) return;
    initialised_ = true;
    if (behaviour_.warmStart)
        rewardedReady_ = true;
    else
        LoadRewardedLocked(behaviour_.loadLatency);
}

// Rewarded videos load by themselves; a failed load is tried again a while later.
void SimulatedMediation::LoadRewardedLocked(double delay) {
    // Keeps to one load in the queue and one video in stock. The load is not run from here, so
    // even with no latency it isn't finished when a test-mode Init returns.
    if (rewardedLoading_ || rewardedReady_) return;
    rewardedLoading_ = true;
    // The caller holds the lock: queued directly, run by the next Tick or by the thread.
    queue_.push_back({NowLocked() + std::max(0.0, delay), order_++, [this] {
                          std::lock_guard lock(mutex_);
                          rewardedLoading_ = false;
                          if (DrawLocked(behaviour_.fillRate))
                              rewardedReady_ = true;
                          else
                              LoadRewardedLocked(
                                  std::max(behaviour_.loadLatency, kRewardedRetrySeconds));
                      }});
    if (!testMode_) wake_.notify_all();
}

bool SimulatedMediation::IsRewardedVideoAvailable() {
    std::lock_guard lock(mutex_);
    return initialised_ && rewardedReady_ && showing_ == Format::None;
}

void SimulatedMediation::ShowRewardedVideo() {
    Record("ShowRewardedVideo");
    bool fail = false;
    MediationError error;
    unsigned id = 0;
    double watch = 0;
    {
        std::lock_guard lock(mutex_);
        watch = behaviour_.watchSeconds;
        if (!initialised_) {
            fail = true;
            error = NotInitialised();
        } else if (!rewardedReady_ || showing_ != Format::None) {
            fail = true;
            error = NotReady();
        } else {
            // The video is used up before the draw, so a failed presentation costs it too, and a
            // new load has to start below.
            rewardedReady_ = false;
            if (DrawLocked(behaviour_.showFailRate)) {
                fail = true;
                error = ShowFailed();
                LoadRewardedLocked(behaviour_.loadLatency);
            } else {
                id = BeginShowLocked(Format::Rewarded);
            }
        }
    }
    if (fail) {
        Schedule(0, [this, error] { RaiseRewardedShowFailed(error); });
        return;
    }
    Schedule(0, [this] {
        RaiseRewardedOpened();
        RaiseRewardedStarted();
    });
    // Queued after the opening events, so they come first even when the watch length is 0.
    Schedule(watch, [this, id] { FinishWatch(id); });
}

void SimulatedMediation::LoadInterstitial() {
    Record("LoadInterstitial");
    double latency;
    {
        std::lock_guard lock(mutex_);
        // A request while one is loaded or loading is dropped without an event. Before Init the
        // loading flag stays false, and the entry reports the failure if Init still hasn't come by
        // then.
        if (interstitialReady_ || interstitialLoading_) return;
        interstitialLoading_ = initialised_;
        latency = behaviour_.loadLatency;
    }
    Schedule(latency, [this] {
        bool filled = false;
        bool ready = false;
        {
            std::lock_guard lock(mutex_);
            interstitialLoading_ = false;
            ready = initialised_;
            filled = ready && DrawLocked(behaviour_.fillRate);
            interstitialReady_ = filled;
        }
        if (!filled) RaiseInterstitialLoadFailed(ready ? NoFill() : NotInitialised());
    });
}

bool SimulatedMediation::IsInterstitialReady() {
    std::lock_guard lock(mutex_);
    return interstitialReady_ && showing_ == Format::None;
}

void SimulatedMediation::ShowInterstitial() {
    Record("ShowInterstitial");
    bool fail = false;
    MediationError error;
    unsigned id = 0;
    double watch = 0;
    {
        std::lock_guard lock(mutex_);
        watch = behaviour_.watchSeconds;
        if (!interstitialReady_ || showing_ != Format::None) {
            fail = true;
            error = NotReady();
        } else {
            // Nothing reloads an interstitial by itself: after a show or a failed presentation the
            // host must call LoadInterstitial again.
            interstitialReady_ = false;
            if (DrawLocked(behaviour_.showFailRate)) {
                fail = true;
                error = ShowFailed();
            } else {
                id = BeginShowLocked(Format::Interstitial);
            }
        }
    }
    if (fail) {
        Schedule(0, [this, error] { RaiseInterstitialShowFailed(error); });
        return;
    }
    Schedule(0, [this] { RaiseInterstitialShowSucceeded(); });
    Schedule(watch, [this, id] { FinishWatch(id); });
}

void SimulatedMediation::FinishWatch(unsigned showId) {
    Format format;
    bool autoClose;
    {
        std::lock_guard lock(mutex_);
        // Ignores an entry whose show is over: if show 4 was closed early and show 5 is up, the
        // entry for 4 must not reward or close 5.
        if (showId != showId_ || showing_ == Format::None || watched_) return;
        watched_ = true;
        format = showing_;
        autoClose = behaviour_.autoClose;
    }
    // The reward comes before the closed event. A video closed before its watch length ends never
    // gets here, so it earns none.
    if (format == Format::Rewarded) RaiseRewarded(kRewardedPlacement);
    if (autoClose) CloseShow(showId);
}

void SimulatedMediation::CloseShow(unsigned showId) {
    Format format;
    {
        std::lock_guard lock(mutex_);
        if (showId != showId_ || showing_ == Format::None) return;
        format = showing_;
        // Cleared before the event is raised, so a closed handler can already show another
        // advertisement, and a second close of the same show does nothing.
        showing_ = Format::None;
        if (format == Format::Rewarded) LoadRewardedLocked(behaviour_.loadLatency);
    }
    if (format == Format::Rewarded)
        RaiseRewardedClosed();
    else
        RaiseInterstitialClosed();
}

void SimulatedMediation::Close() {
    Record("Close");
    unsigned id;
    {
        std::lock_guard lock(mutex_);
        if (showing_ == Format::None) return;
        id = showId_;
    }
    // Bound to the show on screen now, so it can't close a later one if this one ends first.
    Schedule(0, [this, id] { CloseShow(id); });
}

void SimulatedMediation::Click() {
    Record("Click");
    Format format;
    {
        std::lock_guard lock(mutex_);
        // A click with nothing on screen is recorded but raises no event.
        format = showing_;
    }
    if (format == Format::Rewarded)
        Schedule(0, [this] { RaiseRewardedClicked(kRewardedPlacement); });
    else if (format == Format::Interstitial)
        Schedule(0, [this] { RaiseInterstitialClicked(); });
}

void SimulatedMediation::LoadBanner(BannerPlacement where) {
    Record("LoadBanner");
    double latency;
    {
        std::lock_guard lock(mutex_);
        latency = behaviour_.loadLatency;
    }
    Schedule(latency, [this, where] {
        bool filled;
        {
            std::lock_guard lock(mutex_);
            filled = initialised_ && DrawLocked(behaviour_.fillRate);
            // A failed load leaves an earlier banner loaded and in its place.
            if (filled) {
                bannerLoaded_ = true;
                bannerAt_ = where;
            }
        }
        if (filled)
            RaiseBannerLoaded();
        else
            RaiseBannerLoadFailed(NoFill());
    });
}

void SimulatedMediation::DisplayBanner() {
    Record("DisplayBanner");
    std::lock_guard lock(mutex_);
    // Asking before a banner has loaded shows nothing, and the later load doesn't make it appear:
    // the host must call again after the loaded event.
    bannerVisible_ = bannerLoaded_;
}

void SimulatedMediation::HideBanner() {
    Record("HideBanner");
    std::lock_guard lock(mutex_);
    bannerVisible_ = false;
}

void SimulatedMediation::OnApplicationPause(bool paused) {
    Record(paused ? "Pause" : "Resume");
    std::lock_guard lock(mutex_);
    // Only noted for Paused(): loads and watch times keep running while the application is paused.
    paused_ = paused;
}

SimulatedMediation::Screen SimulatedMediation::Snapshot() {
    std::lock_guard lock(mutex_);
    Screen s;
    s.format = showing_;
    // Reads 0 once the watch length has passed, even if the advertisement still waits for Close().
    s.secondsLeft = showing_ == Format::None ? 0 : std::max(0.0, showEnds_ - NowLocked());
    s.bannerVisible = bannerVisible_;
    s.bannerAt = bannerAt_;
    s.adNumber = showId_;
    return s;
}

void SimulatedMediation::Configure(const MediationBehaviour& behaviour) {
    std::lock_guard lock(mutex_);
    // Applies to later draws and delays; queued entries keep their due times. The mode and the
    // generator were fixed at construction, so a new testMode or seed has no effect here.
    behaviour_ = behaviour;
}

std::vector<std::string> SimulatedMediation::Calls() {
    std::lock_guard lock(mutex_);
    return calls_;
}

bool SimulatedMediation::Paused() {
    std::lock_guard lock(mutex_);
    return paused_;
}

}  // namespace mediation
