#pragma once

#include <cstdint>
#include <map>
#include <queue>
#include <string>
#include <string_view>

#include "core/EventsObject.h"
#include "core/Singleton.h"

namespace QVBaseCore {

// The string-keyed event bus: observers register handlers under an event name, and a post
// calls every handler of that name at once, in registration order. Main thread only.
class EventManager : public Singleton<EventManager> {
  public:
    // Kept for the record layout; nothing reads it.
    std::queue<int32_t> removeQueue;
    // One entry per name ever registered; an entry whose observers all left stays, empty.
    std::map<std::string, EventsObject, std::less<>> Events;

    // Appends `_selector` for `_observer` under `_name`. Registering the same observer twice
    // adds a second handler; no check for duplicates.
    void AddObserver(std::string_view _name, const void* _observer, EventHandler _selector);

    // Removes the first occurrence of `_observer` from `_name`'s stored observer list, in
    // place, and returns the record without it: the stored handlers minus the last
    // occurrence of the handler at the observer's position, and the shortened observer list.
    // The handler list stored under `_name` is not changed (RemoveAllObserver stores the
    // returned record). Returns an empty record for an unknown name; throws std::out_of_range
    // when `_observer` isn't registered under `_name`.
    EventsObject RemoveObserver(std::string_view _name, const void* _observer);

    // Removes `_observer` (one registration per name) from every event it is registered
    // under. Components that register call this when they are destroyed.
    void RemoveAllObserver(const void* _observer);

    // Calls the handlers registered under `_name` when the post begins, in order, with
    // `_obj`, before returning; handlers added or removed meanwhile count from the next post.
    // A handler may post (posts nest). An exception from a handler skips the remaining ones
    // and reaches the caller. Writes one "post" trace line first.
    void PostNotification(std::string_view _name, const EventPayload& _obj = std::nullopt);

    // Removes every entry.
    void Destory();

    // Writes "AddObserver: key:{name} value:{observer count}" per entry to the engine's error
    // log, whatever UtilsLog says.
    void DebugInofs() const;
};

}  // namespace QVBaseCore
