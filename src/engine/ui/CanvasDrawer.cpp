/*
 * Paints the UI in one pass: DrawAll gathers the layer canvases and the listed CanvasLayers, sorts
 * them by order and paints them in turn with one UIPainter. A canvas goes through DrawCanvas,
 * where CanvasWalker supplies the map, alpha and clip for each element's graphics. A CanvasLayer
 * paints itself once its object's map is set.
 */
#include "engine/ui/CanvasDrawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"

namespace eng {

namespace {

struct Layer {
    int order;
    int serial;
    Canvas* canvas = nullptr;
    CanvasLayer* item = nullptr;  // else: something drawn as a layer of its own
};

// Canvas y points up and output y down, so the top-left corner comes from clipMinX and clipMaxY.
// Edges round outwards to keep partly covered pixels: 10.4 to 20.2 becomes x 10, width 11.
IntRect ClipRect(const UIPainter& painter, const UINodeState& state) {
    const Vec2 a = painter.CanvasToOutput({state.clipMinX, state.clipMaxY});
    const Vec2 b = painter.CanvasToOutput({state.clipMaxX, state.clipMinY});
    const int x = static_cast<int>(std::floor(a.x)), y = static_cast<int>(std::floor(a.y));
    return {x, y, static_cast<int>(std::ceil(b.x)) - x, static_cast<int>(std::ceil(b.y)) - y};
}

void DrawCanvas(UIPainter& painter, Canvas& layer) {
    bool clipped = false;
    IntRect clip{};
    CanvasWalker::Walk(layer, [&](GameObject& node, const UINodeState& state) {
        for (auto& c : node.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->enabled()) continue;
            const IntRect want = state.clipped ? ClipRect(painter, state) : IntRect{};
            // At most one clip is pushed at a time, and it is swapped only when a graphic needs
            // another, so neighbours under one mask share it.
            if (state.clipped != clipped || (clipped && want != clip)) {
                if (clipped) painter.PopClip();
                clipped = state.clipped;
                clip = want;
                if (clipped) painter.PushClip(clip);
            }
            painter.Begin(state.toCanvas, state.alpha);
            try {
                g->Paint(painter);
            } catch (const std::exception& e) {
                Log::Error("drawing " + node.name() + " [" + g->TypeName() + "]: " + e.what());
            }
        }
    });
    if (clipped) painter.PopClip();
}

}  // namespace

void CanvasDrawer::DrawAll(Renderer& renderer, Viewport viewport) {
    std::vector<Layer> layers;
    int serial = 0;
    for (Canvas* c : Canvas::Enabled())
        if (c->isRootCanvas() || c->overrideSorting)
            layers.push_back({c->sortingOrder, serial++, c, nullptr});
    for (CanvasLayer* l : CanvasLayer::Listed())
        if (l->DrawsInCanvas()) layers.push_back({l->canvasSortingOrder(), serial++, nullptr, l});
    if (layers.empty()) return;
    // Stable, so at equal orders canvases draw before CanvasLayers, each in gathering order.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.order < b.order; });
    UIPainter painter(renderer, {viewport.x, viewport.y, viewport.w, viewport.h});
    for (const Layer& l : layers) {
        if (l.canvas) {
            DrawCanvas(painter, *l.canvas);
        } else {
            GameObject& at = l.item->canvasObject();
            Canvas* canvas = Canvas::Find(&at);
            // Relies on DrawsInCanvas() having promised a canvas above the object. Alpha starts at
            // 1, so CanvasGroups above are not applied here.
            painter.Begin(CanvasWalker::AffineOf(at, canvas->rootCanvas()->gameObject()), 1);
            l.item->PaintInCanvas(painter);
        }
    }
    renderer.SetClipRect(nullptr);
}

}  // namespace eng
