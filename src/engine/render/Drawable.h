#pragma once

#include <cstdint>
#include <vector>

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

    // Every enabled drawable, unordered.
    static const std::vector<Drawable*>& Enabled();
    // Sorts `list` into drawing order.
    static void SortForDrawing(std::vector<Drawable*>& list);

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Unregister();

    int slot_ = -1;        // index in the enabled list, -1 when not in it
    uint64_t serial_ = 0;  // when it was last enabled; breaks ties of sortingOrder
};

}  // namespace eng
