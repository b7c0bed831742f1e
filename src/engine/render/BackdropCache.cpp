/*
 * Splits each frame's drawables into those that can come from a kept layer and those drawn
 * directly, in one pass over the list in drawing order. The marked set is digested into one key,
 * and comparing it with the previous plan's key and the layer's decides between using, rebuilding
 * and skipping the layer.
 */
#include "engine/render/BackdropCache.h"

#include <algorithm>

#include "engine/render/DrawKey.h"
#include "engine/render/Drawable.h"

namespace eng {

bool BackdropCache::OverlapsDirect(const Rect& r) const {
    return std::any_of(direct_.begin(), direct_.end(), [&](const Rect& d) {
        return r.x < d.x + d.w && d.x < r.x + r.w && r.y < d.y + d.h && d.y < r.y + r.h;
    });
}

const BackdropCache::Plan& BackdropCache::Prepare(std::span<Drawable* const> list,
                                                  const ScreenProjection& view, uint64_t frame) {
    plan_.inLayer.assign(list.size(), 0);
    direct_.clear();
    bool anywhere = false;  // something drawn directly may cover any pixel
    DrawKey set;
    set.Add(frame);
    size_t inLayer = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        Drawable& d = *list[i];
        const std::optional<Drawable::Footprint> f = d.FootprintIn(view);
        const uint64_t key = f ? f->key : 0;
        if (key != 0 && key == d.footprintKey_)
            d.stillFrames_ = std::min(d.stillFrames_ + 1, kStillFrames);
        else
            d.stillFrames_ = 0;
        d.footprintKey_ = key;
        if (key != 0 && d.stillFrames_ >= kStillFrames && !anywhere && !OverlapsDirect(f->bounds)) {
            plan_.inLayer[i] = 1;
            // The address tells apart two drawables whose keys are equal.
            set.Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&d)));
            set.Add(key);
            ++inLayer;
            continue;
        }
        // Without a footprint the bounds are unknown, so nothing later in the order may join the
        // layer.
        if (!f || direct_.size() >= kMostDirect)
            anywhere = true;
        else
            direct_.push_back(f->bounds);
    }
    planKey_ = inLayer > 0 ? set.value() : 0;
    // A key first seen on frame 1 is marked on frame 9, and the layer is rebuilt on frame 10 if
    // the set repeats.
    plan_.use = planKey_ != 0 && (planKey_ == layerKey_ || planKey_ == lastKey_);
    plan_.rebuild = plan_.use && planKey_ != layerKey_;
    lastKey_ = planKey_;
    return plan_;
}

}  // namespace eng
