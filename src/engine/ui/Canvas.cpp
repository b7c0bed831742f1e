/*
 * Tracks the enabled canvases and works out which canvas decides the size and sorting of a nested
 * one. Lookups walk up the parent objects, so their answers follow the current hierarchy.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/assets/FieldVisitor.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Viewport.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/RectTransform.h"

namespace eng {

static_assert(Canvas::kReferenceWidth / Canvas::kReferenceHeight == Viewport::kFieldAspect,
              "a root canvas fills the letterboxed portrait field");

Canvas::Canvas() {
    RenderSystem::SetScreenPass(&CanvasDrawer::DrawAll);
}

Canvas::~Canvas() {
    // Repeats the removal in OnDisable so that the registry cannot keep a pointer to a destroyed
    // canvas.
    registry_.Remove(this);
}

const std::vector<Canvas*>& Canvas::Enabled() {
    return EnabledRegistry<Canvas>::List();
}

// The search includes `object` itself, so callers looking for an enclosing canvas pass the parent.
Canvas* Canvas::Find(const GameObject* object) {
    for (const GameObject* at = object; at; at = at->parent())
        if (auto* c = at->GetComponent<Canvas>()) return c;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    const GameObject* parent = gameObject()->parent();
    return !parent || !Find(parent);
}

Canvas* Canvas::rootCanvas() {
    Canvas* c = this;
    while (!c->isRootCanvas()) c = Find(c->gameObject()->parent());
    return c;
}

// Stops at the nearest canvas that sorts for itself, or at the root: a plain canvas inside an
// overriding one of order 5 gets layer order 5.
Canvas* Canvas::layerCanvas() {
    Canvas* c = this;
    while (!c->isRootCanvas() && !c->overrideSorting) c = Find(c->gameObject()->parent());
    return c;
}

int Canvas::layerOrder() {
    return layerCanvas()->sortingOrder;
}

void Canvas::Reflect(FieldVisitor& v) {
    v.Field("overrideSorting", overrideSorting);
    v.Field("sortingOrder", sortingOrder);
}

void Canvas::Awake() {
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (!rect) rect = gameObject()->AddComponent<RectTransform>();
    // A nested canvas keeps its own anchors and size.
    if (isRootCanvas()) {
        // The reference resolution, whatever the output: the drawer letterboxes it.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
        rect->sizeDelta = {kReferenceWidth, kReferenceHeight};
    }
}

void Canvas::OnEnable() {
    registry_.Add(this);
}

void Canvas::OnDisable() {
    registry_.Remove(this);
}

}  // namespace eng
