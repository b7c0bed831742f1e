#pragma once

namespace eng {
class Engine;
}
namespace mediation {
class SimulatedMediation;
}

namespace QVBaseCore {

// Draws the simulated SDK's advertisements above every screen: a full-screen card for a
// made-up product with the countdown of its watch length (and a close mark once it has run
// out), and the banner strip at the bottom while a banner is displayed.
class AdOverlay {
  public:
    // The banner strip's height as a share of the screen's height; the main screen keeps its
    // counters and badge clear of it.
    static constexpr float kBannerHeightShare = 0.06f;

    // Adds the overlay to the engine's renderer; returns its id (0 without a renderer).
    static int Install(eng::Engine& engine, mediation::SimulatedMediation& sdk);
    static void Remove(eng::Engine& engine, int id);
};

}  // namespace QVBaseCore
