#pragma once

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPainter.h"

namespace eng {

// What holds for one element of a canvas layer while the layer is walked: its map to root
// canvas space, the alpha and ray-cast blocking of its CanvasGroups and the clip of its
// RectMask2Ds (an upright rectangle in canvas space).
struct UINodeState {
    UIAffine toCanvas;
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    float clipMinX = 0, clipMinY = 0, clipMaxX = 0, clipMaxY = 0;

    bool InsideClip(Vec3 canvas) const {
        return !clipped || (canvas.x >= clipMinX && canvas.x <= clipMaxX && canvas.y >= clipMinY &&
                            canvas.y <= clipMaxY);
    }
};

// Walks one canvas layer in drawing order (the layer's object, then each active child in
// order, depth first), leaving out nested canvases that draw as layers of their own.
class CanvasWalker {
  public:
    // The map from `object`'s local space to the space of `root` (an ancestor).
    static UIAffine AffineOf(const GameObject& object, const GameObject* root);

    // Calls visit(GameObject&, const UINodeState&) for every element of the layer.
    template <class Visit>
    static void Walk(Canvas& layer, Visit&& visit) {
        GameObject* root = layer.rootCanvas()->gameObject();
        GameObject& top = *layer.gameObject();
        UINodeState state;
        state.toCanvas = AffineOf(top, root);
        for (const GameObject* at = top.parent(); at && at != root->parent(); at = at->parent())
            if (auto* g = at->GetComponent<CanvasGroup>()) {
                state.alpha *= g->alpha;
                state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
            }
        Visit_(top, state, &layer, visit);
    }

  private:
    template <class Visit>
    static void Visit_(GameObject& node, UINodeState state, Canvas* layer, Visit& visit) {
        if (!node.activeSelf()) return;
        if (auto* c = node.GetComponent<Canvas>();
            c && c != layer && c->enabled() && c->overrideSorting)
            return;
        if (auto* g = node.GetComponent<CanvasGroup>(); g && g->enabled()) {
            state.alpha *= g->alpha;
            state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
        }
        if (auto* m = node.GetComponent<RectMask2D>(); m && m->enabled()) {
            if (auto* r = node.GetComponent<RectTransform>()) Clip(state, *r);
        }
        visit(node, state);
        for (size_t i = 0; i < node.childCount(); ++i) {
            GameObject& child = *node.child(i);
            if (!child.IsAlive()) continue;
            UINodeState childState = state;
            childState.toCanvas = state.toCanvas.Child(child.transform());
            Visit_(child, childState, layer, visit);
        }
    }
    static void Clip(UINodeState& state, const RectTransform& rect);
};

}  // namespace eng
