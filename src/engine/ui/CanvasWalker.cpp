/*
 * Supplies the geometry for walking a canvas layer: one function composes the transforms between
 * an object and its root, the other narrows the clip that an element passes on to its children.
 */
#include "engine/ui/CanvasWalker.h"

#include <algorithm>
#include <vector>

namespace eng {

UIAffine CanvasWalker::AffineOf(const GameObject& object, const GameObject* root) {
    std::vector<const GameObject*> chain;
    for (const GameObject* at = &object; at && at != root; at = at->parent()) chain.push_back(at);
    UIAffine a;
    // The chain was collected from the object upwards, so it is applied in reverse, outermost
    // transform first. The root's own transform is not part of it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) a = a.Child((*it)->transform());
    return a;
}

void CanvasWalker::Clip(UINodeState& state, const RectTransform& rect) {
    const UIRect r = rect.rect();
    const Vec3 corners[4] = {state.toCanvas.Apply({r.x, r.y}),
                             state.toCanvas.Apply({r.x + r.width, r.y}),
                             state.toCanvas.Apply({r.x, r.y + r.height}),
                             state.toCanvas.Apply({r.x + r.width, r.y + r.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    // Under rotation the four corners no longer form an upright rectangle, so the clip is their
    // bounding box, which can be larger than the mask itself.
    for (const Vec3& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    if (state.clipped) {
        minX = std::max(minX, state.clipMinX), maxX = std::min(maxX, state.clipMaxX);
        minY = std::max(minY, state.clipMinY), maxY = std::min(maxY, state.clipMaxY);
    }
    state.clipped = true;
    // Masks that do not overlap leave the minimum above the maximum; 50 and 40 become 50 and 50, a
    // width of zero instead of a negative one.
    state.clipMinX = minX, state.clipMaxX = std::max(minX, maxX);
    state.clipMinY = minY, state.clipMaxY = std::max(minY, maxY);
}

}  // namespace eng
