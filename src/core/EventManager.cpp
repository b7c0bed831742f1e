/*
 * Keeps a list of handlers and a list of observers for each event name, and runs the handlers
 * within the post itself. Registration appends to both lists. Removal has two stages:
 * RemoveObserver shortens the stored observer list and returns a record that also has one handler
 * fewer, and RemoveAllObserver stores such records in a rebuilt map.
 */
#include "core/EventManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Trace.h"

namespace QVBaseCore {

void EventManager::AddObserver(std::string_view _name, const void* _observer,
                               EventHandler _selector) {
    auto it = Events.find(_name);
    // The name is copied into a string only when its entry is first made.
    if (it == Events.end()) it = Events.emplace(std::string(_name), EventsObject{}).first;
    it->second.defaultAction.push_back({std::move(_selector), _observer});
    it->second.observers.push_back(_observer);
}

EventsObject EventManager::RemoveObserver(std::string_view _name, const void* _observer) {
    auto it = Events.find(_name);
    if (it == Events.end()) return {};
    EventsObject& stored = it->second;
    const auto pos = std::find(stored.observers.begin(), stored.observers.end(), _observer);
    const auto i = static_cast<size_t>(pos - stored.observers.begin());
    if (pos == stored.observers.end() || i >= stored.defaultAction.size())
        throw std::out_of_range(fmt::format("observer is not registered under \"{}\"", _name));
    const EventsObject::Handler removed = stored.defaultAction[i];
    stored.observers.erase(pos);

    EventsObject result{stored.defaultAction, stored.observers};
    auto last = std::find_if(result.defaultAction.rbegin(), result.defaultAction.rend(),
                             [&](const EventsObject::Handler& h) { return h.SameAs(removed); });
    // `last` is a reverse iterator, whose base() lies one element further on; stepping it once
    // first makes base() point at the match itself. With three handlers and a match at index 2,
    // base() alone would be the end.
    result.defaultAction.erase(std::next(last).base());
    return result;
}

void EventManager::RemoveAllObserver(const void* _observer) {
    decltype(Events) kept;
    for (auto& [name, record] : Events) {
        const auto& obs = record.observers;
        // Checked first because RemoveObserver throws for an observer that isn't listed.
        if (std::find(obs.begin(), obs.end(), _observer) != obs.end())
            kept.emplace(name, RemoveObserver(name, _observer));
        else
            kept.emplace(name, record);
    }
    Events = std::move(kept);
}

void EventManager::PostNotification(std::string_view _name, const EventPayload& _obj) {
    if (eng::Trace::Enabled()) {
        eng::Trace::Write("post", {{"name", _name},
                                   {"payload", _obj ? eng::TraceValue(*_obj) : eng::TraceValue()}});
    }
    auto it = Events.find(_name);
    if (it == Events.end() || it->second.defaultAction.empty()) return;
    // A copy: handlers may change the registry (or Destory it) while we call them.
    const std::vector<EventsObject::Handler> handlers = it->second.defaultAction;
    // An entry registered with an empty function is skipped, as calling it would throw.
    for (const auto& h : handlers)
        if (h.fn) h.fn(_obj);
}

void EventManager::Destory() {
    Events.clear();
}

void EventManager::DebugInofs() const {
    for (const auto& [name, record] : Events)
        eng::Log::Error(
            fmt::format("AddObserver: key:{0} value:{1}", name, record.observers.size()));
}

}  // namespace QVBaseCore
