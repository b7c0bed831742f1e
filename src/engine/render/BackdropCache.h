#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/render/ScreenProjection.h"

namespace eng {

class Drawable;

// Decides, frame by frame, which drawables of the world pass go into a layer kept from frame to
// frame (the backdrop: a view's gradient, hills, walls and gates that don't move) and when that
// layer must be drawn anew. A drawable joins once its footprint's key has held for kStillFrames
// frames, so a camera slide, a moving gate or a flashing shape is simply drawn every frame. It
// may be drawn in the layer, under everything drawn directly, only if it overlaps nothing drawn
// directly before it in drawing order: the frame's pixels are then those of drawing every
// drawable in order. The layer is used while its drawables and their keys are those it was
// drawn with; a new set is drawn into it once it has held for two frames, so a frame that
// changes it costs no more than drawing directly.
class BackdropCache {
  public:
    static constexpr int kStillFrames = 8;
    // Past this many directly drawn shapes before them, later drawables are drawn directly too
    // (the overlap test would cost more than it saves).
    static constexpr size_t kMostDirect = 64;

    struct Plan {
        bool use = false;           // start the frame with the layer, then draw the rest
        bool rebuild = false;       // draw the layer anew first, from the drawables marked
        std::vector<char> inLayer;  // per drawable of the list: drawn in the layer
    };

    // The plan for drawing `list` (in drawing order) through `view`; `frame` digests what
    // else the layer's pixels depend on (output size, field, background). Call once a frame:
    // it also records each drawable's key.
    const Plan& Prepare(std::span<Drawable* const> list, const ScreenProjection& view,
                        uint64_t frame);
    // The layer now holds what the last plan marked.
    void Built() { layerKey_ = planKey_; }
    // The layer holds nothing usable (it was lost or could not be drawn).
    void Forget() { layerKey_ = 0; }

  private:
    bool OverlapsDirect(const Rect& r) const;

    Plan plan_;
    uint64_t planKey_ = 0;   // the set marked by the last plan, with its keys; 0: none
    uint64_t lastKey_ = 0;   // the set of the plan before
    uint64_t layerKey_ = 0;  // the set the layer was drawn from
    std::vector<Rect> direct_;
};

}  // namespace eng
