/*
 * Keeps a shared list of enabled ray casters and, for a canvas point, walks one canvas layer and
 * appends its hits in walk order. Sorting is left to the caller, which can compare sortingOrder
 * first and depth second.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"

namespace eng {

GraphicRaycaster::~GraphicRaycaster() {
    registry_.Remove(this);
}

const std::vector<GraphicRaycaster*>& GraphicRaycaster::Enabled() {
    return EnabledRegistry<GraphicRaycaster>::List();
}

void GraphicRaycaster::Raycast(Vec3 canvasPoint, std::vector<RaycastResult>& out) {
    Canvas* canvas = Canvas::Find(gameObject());
    if (!canvas || !canvas->isActiveAndEnabled()) return;
    // The graphics of this canvas's own layer; nested override canvases have their own.
    Canvas* layer = canvas->layerCanvas();
    const int order = layer->sortingOrder;
    int depth = 0;
    CanvasWalker::Walk(*layer, [&](GameObject& node, const UINodeState& state) {
        for (auto& c : node.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->enabled()) continue;
            // Counted before the hit tests, so graphics that can't be hit still take a number: if
            // the second of three ignores ray casts, the third keeps depth 3.
            ++depth;
            if (!g->raycastTarget || !state.blocksRaycasts || !state.InsideClip(canvasPoint))
                continue;
            Vec3 local;
            // A transform with no inverse can't be hit.
            if (!state.toCanvas.Inverse(canvasPoint, local) || !g->HitTest(local)) continue;
            out.push_back({&node, g, order, depth});
        }
    });
}

void GraphicRaycaster::OnEnable() {
    registry_.Add(this);
}

void GraphicRaycaster::OnDisable() {
    registry_.Remove(this);
}

}  // namespace eng
