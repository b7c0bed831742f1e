#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "services/mediation/MediationBehaviour.h"
#include "services/mediation/MediationSdk.h"

namespace mediation {

// A mediation SDK of our own that behaves like a real one: loads take time and may find no
// advertisement, shows may fail with an error code, an advertisement stays on screen for its
// watch length, rewarded videos load by themselves (at Init and after every show). Events come
// from its own thread, or synchronously in test mode (see MediationBehaviour).
//
// Every operation may be called from any thread.
class SimulatedMediation final : public MediationSdk {
  public:
    static constexpr const char* kRewardedPlacement = "DefaultRewardedVideo";
    // A failed rewarded-video load is tried again after at least this long.
    static constexpr double kRewardedRetrySeconds = 5;

    explicit SimulatedMediation(MediationBehaviour behaviour);
    // Stops the SDK's thread; no event is raised after it returns.
    ~SimulatedMediation() override;
    SimulatedMediation(const SimulatedMediation&) = delete;
    SimulatedMediation& operator=(const SimulatedMediation&) = delete;

    void SetClientSideCallbacks(bool on) override;
    void ShouldTrackNetworkState(bool on) override;
    void ValidateIntegration() override;
    void Init(const std::string& appKey) override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial() override;
    void LoadBanner(BannerPlacement where) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void OnApplicationPause(bool paused) override;
    void Tick(double realSeconds) override;

    // The player's hands on the advertisement on screen. Close: the close button (a rewarded
    // video closed before its end earns nothing). Click: the advertisement's click area.
    // Both do nothing while no advertisement is on screen.
    void Close();
    void Click();

    enum class Format { None, Rewarded, Interstitial };
    // What a person sees, for drawing.
    struct Screen {
        Format format = Format::None;
        double secondsLeft = 0;  // of the watch length
        bool bannerVisible = false;
        BannerPlacement bannerAt = BannerPlacement::Bottom;
        unsigned adNumber = 0;  // counts the advertisements shown, to vary the card drawn
    };
    Screen Snapshot();

    // Changes the rates and lengths from now on (the mode stays as constructed).
    void Configure(const MediationBehaviour& behaviour);

    // The SDK calls received so far, by name, in order ("Init", "LoadBanner", ...).
    std::vector<std::string> Calls();
    bool Paused();

  private:
    struct Pending {
        double due;
        unsigned long long order;
        std::function<void()> run;
    };

    double NowLocked() const;
    // Puts an advertisement of `format` on screen for the watch length; returns its show id.
    unsigned BeginShowLocked(Format format);
    bool DrawLocked(double chance);
    // Runs `fn` on the SDK's side `delay` seconds from now.
    void Schedule(double delay, std::function<void()> fn);
    // Runs every due item (test mode), never nested.
    void RunDue();
    void Worker();
    void Record(const char* call);
    void LoadRewardedLocked(double delay);
    void FinishWatch(unsigned showId);
    void CloseShow(unsigned showId);

    const bool testMode_;
    MediationBehaviour behaviour_;  // its testMode is testMode_, fixed at construction
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Pending> queue_;
    unsigned long long order_ = 0;
    bool stopping_ = false;
    bool draining_ = false;
    double virtualNow_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::mt19937 rng_;
    std::vector<std::string> calls_;

    bool initialised_ = false;
    bool paused_ = false;
    bool rewardedReady_ = false;
    bool rewardedLoading_ = false;
    bool interstitialReady_ = false;
    bool interstitialLoading_ = false;
    bool bannerLoaded_ = false;
    bool bannerVisible_ = false;
    BannerPlacement bannerAt_ = BannerPlacement::Bottom;
    Format showing_ = Format::None;
    unsigned showId_ = 0;
    double showEnds_ = 0;
    bool watched_ = false;

    std::thread thread_;  // last: started once everything above exists
};

}  // namespace mediation
