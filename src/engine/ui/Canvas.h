#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/EnabledRegistry.h"

namespace eng {

class RectTransform;

// A drawing layer of the UI. A canvas with no canvas above it is a root canvas: its rectangle
// is the reference resolution (1080 x 1920 canvas units, portrait), centred on its object,
// and it is drawn letterboxed into the game's viewport (the largest 9:16 rectangle of the
// output), above the world.
//
// Every enabled canvas that is a root or has `overrideSorting` set is drawn as one layer;
// layers draw in ascending `sortingOrder` (equal orders in the order the canvases were
// enabled), and each CanvasLayer (a particle system under a canvas) is a layer of its own at
// its sorting order. Inside a layer, elements draw in hierarchy order (parents before children,
// children in order); nested canvases without override sorting draw in place.
class Canvas : public Component {
  public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    bool overrideSorting = false;
    int sortingOrder = 0;

    // Installs the UI's screen pass into drawing (RenderSystem::SetScreenPass), so every
    // canvas, and what draws in canvas order, is drawn over the world.
    Canvas();
    ~Canvas() override;

    // The canvas whose layer this one draws in: itself when it is a root or overrides
    // sorting, else the nearest such canvas above.
    Canvas* layerCanvas();
    bool isRootCanvas() const;
    // The root canvas above (or this one).
    Canvas* rootCanvas();
    // The effective sorting order (the layer canvas's).
    int layerOrder();

    // The nearest canvas on `object` or above it; null when there is none.
    static Canvas* Find(const GameObject* object);
    // Enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& Enabled();

    BC_COMPONENT(Canvas)
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    EnabledRegistry<Canvas> registry_;
};

}  // namespace eng
