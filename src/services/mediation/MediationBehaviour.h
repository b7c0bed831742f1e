#pragma once

namespace mediation {

// How the simulated mediation SDK behaves. Times are real seconds. The game fills it from its
// settings (the AD_SIM_* entries, whose defaults are the game's); a behaviour made here
// starts from nothing and states what it needs.
struct MediationBehaviour {
    // From a load request to its outcome.
    double loadLatency = 0;
    // The chance that a load finds an advertisement (0 to 1).
    double fillRate = 0;
    // The chance that presenting a loaded advertisement fails (error kShowFailed).
    double showFailRate = 0;
    // How long an advertisement stays on screen before it can be closed; a rewarded video
    // earns its reward only once it has run this long.
    double watchSeconds = 0;
    // True: events are raised synchronously, inside the call that causes them or from Tick as
    // the host's clock passes their time (deterministic, no thread). False: from the SDK's
    // own thread on the wall clock.
    bool testMode = false;
    // An advertisement closes by itself at the end of its watch length (nobody is there to
    // press its close button: headless runs, automatic play). Otherwise it waits for Close().
    bool autoClose = true;
    // Starts as an SDK that has been running a while: the rewarded video that Init begins to
    // load is there at once (its fill draw and retries long done). Later loads take their time.
    bool warmStart = false;
    // Seed of the draws against fillRate and showFailRate.
    unsigned seed = 1;
};

}  // namespace mediation
