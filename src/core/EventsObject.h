#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace QVBaseCore {

// What a post carries: nothing, or one 32-bit integer.
using EventPayload = std::optional<int32_t>;
using EventHandler = std::function<void(const EventPayload&)>;

// The record of one event name: its handlers, oldest first, and the observers that registered
// them (entry i of `observers` registered entry i of `defaultAction` until a removal moves
// them apart; see EventManager::RemoveObserver).
struct EventsObject {
    // One registered handler. `target` is the observer it was registered for; together with
    // the callable's type it tells whether two entries are "the same handler".
    struct Handler {
        EventHandler fn;
        const void* target = nullptr;

        // A plain function is the same handler as the same function, whoever registered it;
        // any other callable is the same as one of its own type registered for the same
        // observer (the same member callback of the same object).
        bool SameAs(const Handler& other) const {
            using Plain = void (*)(const EventPayload&);
            if (fn.target_type() != other.fn.target_type()) return false;
            if (const Plain* p = fn.target<Plain>()) return *p == *other.fn.target<Plain>();
            return target == other.target;
        }
    };

    std::vector<Handler> defaultAction;
    std::vector<const void*> observers;
};

}  // namespace QVBaseCore
