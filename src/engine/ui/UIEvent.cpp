/*
 * Binds a UI event to listeners held by id and to one authored handler looked up by name. Invoke
 * passes the same event data to all of them in turn, so a change made by one is seen by the next.
 */
#include "engine/ui/UIEvent.h"

#include <algorithm>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIHandlers.h"

namespace eng {

int UIEvent::AddListener(std::function<void()> fn) {
    return AddListener(Listener([fn = std::move(fn)](PointerEventData&) { fn(); }));
}

int UIEvent::AddListener(Listener fn) {
    // Ids come from a counter that removal never winds back, so an old id cannot hit a later
    // listener.
    listeners_.emplace_back(nextId_, std::move(fn));
    return nextId_++;
}

void UIEvent::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void UIEvent::RemoveAllListeners() {
    listeners_.clear();
}

void UIEvent::Invoke(Component& owner, PointerEventData* e) {
    PointerEventData none;
    PointerEventData& data = e ? *e : none;
    if (!method.empty()) {
        bool found = false;
        if (GameObject* t = target.Get()) {
            found = UIHandlers::Invoke(*t, method, &data);
        } else if (!target.GetUnchecked()) {
            // The climb to the ancestors needs a target that was never set; one that is set but
            // that Get() no longer returns gets no substitute.
            for (GameObject* at = owner.gameObject(); at && !found; at = at->parent())
                found = UIHandlers::Invoke(*at, method, &data);
        }
        if (!found && !warned_) {
            warned_ = true;
            Log::Error("ui event of " + owner.gameObject()->name() + ": no handler \"" + method +
                       "\" found");
        }
    }
    const auto listeners = listeners_;  // a listener may change the list
    for (const auto& [id, fn] : listeners) fn(data);
}

void UIEvent::Reflect(FieldVisitor& v, const char* name, const char* targetName) {
    v.Field(name, method);
    v.Field(targetName, target);
}

}  // namespace eng
