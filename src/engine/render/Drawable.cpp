/*
 * Keeps the flat list of enabled drawables and the order they draw in. Each one remembers its own
 * slot, so leaving the list needs no search, and the serial taken on enabling lets sorting restore
 * the order that removals disturb.
 */
#include "engine/render/Drawable.h"

#include <algorithm>

#include "engine/assets/FieldVisitor.h"

namespace eng {

namespace {

std::vector<Drawable*>& List() {
    static std::vector<Drawable*> list;
    return list;
}

uint64_t g_serial = 0;

}  // namespace

Drawable::~Drawable() {
    Unregister();
}

const std::vector<Drawable*>& Drawable::Enabled() {
    return List();
}

void Drawable::SortForDrawing(std::vector<Drawable*>& list) {
    std::sort(list.begin(), list.end(), [](const Drawable* a, const Drawable* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // Serials are unique, so no two entries compare equal and the unstable std::sort still
        // gives one fixed order.
        return a->serial_ < b->serial_;
    });
}

std::optional<Drawable::Footprint> Drawable::FootprintIn(const ScreenProjection&) {
    return std::nullopt;
}

void Drawable::Reflect(FieldVisitor& v) {
    v.Field("sortingOrder", sortingOrder);
}

void Drawable::OnEnable() {
    if (slot_ >= 0) return;
    auto& list = List();
    slot_ = static_cast<int>(list.size());
    serial_ = ++g_serial;
    // Clearing the record makes a re-enabled drawable prove itself still again before it can join
    // the backdrop layer.
    footprintKey_ = 0;
    stillFrames_ = 0;
    list.push_back(this);
}

void Drawable::OnDisable() {
    Unregister();
}

void Drawable::Unregister() {
    if (slot_ < 0) return;
    // Swap-remove: O(1) however many balls come and go; order is restored by sorting.
    auto& list = List();
    Drawable* last = list.back();
    list[slot_] = last;
    last->slot_ = slot_;
    list.pop_back();
    // This comes last because, when this drawable is itself the last entry, the swap above has
    // just written its old slot back.
    slot_ = -1;
}

}  // namespace eng
