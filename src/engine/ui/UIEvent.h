#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

namespace eng {

class Component;
class FieldVisitor;
class GameObject;

// An event of a UI component: listeners added in code, plus one call authored in the
// template (a handler name registered with UIHandlers and, optionally, the object that holds
// it). Without an authored target the handler is looked for on the event's own object and
// then on each ancestor in turn, so a button inside a screen finds the screen's handler.
//
// Invoke calls the authored handler first, then the listeners in the order added; a listener
// may add or remove listeners. An authored name that finds no handler is logged once per event.
class UIEvent {
  public:
    using Listener = std::function<void(PointerEventData&)>;

    // Returns an id for RemoveListener.
    int AddListener(std::function<void()> fn);
    int AddListener(Listener fn);
    void RemoveListener(int id);
    void RemoveAllListeners();
    size_t listenerCount() const { return listeners_.size(); }

    // Calls everything bound, as from `owner` (used to find an untargeted handler).
    void Invoke(Component& owner, PointerEventData* e = nullptr);

    // The authored call: field `name` holds the handler's name, field `targetName` its object
    // (a path in the template; "." is the template's root):
    //   "onClick": "OnSettingButtonEvent", "onClickTarget": "."
    void Reflect(FieldVisitor& v, const char* name, const char* targetName);

    std::string method;
    Ref<GameObject> target;

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
    bool warned_ = false;
};

}  // namespace eng
