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
// out), and the banner strip at the bottom while a banner is displayed. While the card is up
// it takes every pointer event: a press on the close mark (once shown) closes the
// advertisement, a press on the card clicks it, and nothing reaches the screens below.
class AdOverlay {
  public:
    // The banner strip's height as a share of the screen's height; the main screen keeps its
    // counters and badge clear of it.
    static constexpr float kBannerHeightShare = 0.06f;

    // The close mark is never smaller across than this many points of the window (CSS
    // pixels on a page), the size a fingertip hits.
    static constexpr float kMinMarkPoints = 44;

    // Where the card's parts lie on a screen of the given size (any pixel space: the layout
    // is proportional, so it is the same for drawing and for the input's pointer), but for
    // the close mark's floor: `pointPixels` is the space's pixels per window point (a phone's
    // page at ratio 3: 3), 0 where there is no window to measure by.
    struct Layout {
        float x, y, width, height;       // the card
        float markX, markY, markRadius;  // the close mark
        // The close mark's hit radius: larger than the mark, for fingers.
        float markHitRadius;

        static Layout For(float screenWidth, float screenHeight, float pointPixels = 0);
        bool OnCard(float px, float py) const;
        bool OnMark(float px, float py) const;
    };

    // What Install added: the drawing (0 without a renderer) and the pointer capture (0
    // without an input).
    struct Handle {
        int draw = 0;
        int input = 0;
    };

    // Adds the overlay to the engine's renderer and input.
    static Handle Install(eng::Engine& engine, mediation::SimulatedMediation& sdk);
    static void Remove(eng::Engine& engine, Handle handle);
};

}  // namespace QVBaseCore
