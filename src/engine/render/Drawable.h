#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/render/ScreenProjection.h"
#include "engine/scene/Component.h"

namespace eng {

class Renderer;

// Base of every component drawn in the world pass (shapes, particles, ...). While enabled it
// sits in one flat list that the render system sorts and draws, so drawing never walks the
// scene tree. Lower `sortingOrder` draws first (further back); equal orders draw in the order
// the drawables were last enabled.
//
// Subclasses that override OnEnable or OnDisable must call the base version.
class Drawable : public Component {
  public:
    int sortingOrder = 0;

    ~Drawable() override;

    // Draws this component for one frame through `view`.
    virtual void Draw(Renderer& renderer, const ScreenProjection& view) = 0;

    // Where and what Draw would draw through `view` now, so a frame can keep what stays
    // still in a layer drawn once (see BackdropCache): `bounds` holds every output pixel Draw
    // may touch, and `key` (a DrawKey) changes whenever those pixels might; key 0: they may
    // change from frame to frame even so. Draw is then called only while the key changes.
    struct Footprint {
        Rect bounds;
        uint64_t key = 0;
    };
    // None (the default): may draw anything, anywhere, and needs its Draw every frame.
    virtual std::optional<Footprint> FootprintIn(const ScreenProjection& view);

    // Every enabled drawable, unordered.
    static const std::vector<Drawable*>& Enabled();
    // Sorts `list` into drawing order.
    static void SortForDrawing(std::vector<Drawable*>& list);

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class BackdropCache;
    void Unregister();

    int slot_ = -1;        // index in the enabled list, -1 when not in it
    uint64_t serial_ = 0;  // when it was last enabled; breaks ties of sortingOrder
    // BackdropCache's record: the footprint's key last frame and for how many frames it held.
    uint64_t footprintKey_ = 0;
    int stillFrames_ = 0;
};

}  // namespace eng
