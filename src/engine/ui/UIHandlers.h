#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace eng {

// Named handlers that templates bind to UI events: a screen registers its operations once
//
//   eng::UIHandlers::Register("OnSettingButtonEvent", &MainUI::OnSettingButtonEvent);
//   eng::UIHandlers::Register("OnDrag", &MainUI::OnDrag);  // takes PointerEventData&
//
// and a template names them ("onClick": "OnSettingButtonEvent"). Handlers take nothing or the
// pointer event.
class UIHandlers {
  public:
    template <class T>
    static void Register(const std::string& method, void (T::*fn)()) {
        Table()[method].push_back([fn](Component& c, PointerEventData*) {
            T* t = dynamic_cast<T*>(&c);
            if (!t) return false;
            (t->*fn)();
            return true;
        });
    }
    template <class T>
    static void Register(const std::string& method, void (T::*fn)(PointerEventData&)) {
        Table()[method].push_back([fn](Component& c, PointerEventData* e) {
            T* t = dynamic_cast<T*>(&c);
            if (!t) return false;
            PointerEventData none;
            (t->*fn)(e ? *e : none);
            return true;
        });
    }

    // Calls `method` on the first component of `target` that has it registered. False when
    // none has it.
    static bool Invoke(GameObject& target, const std::string& method, PointerEventData* e);
    static bool Has(const std::string& method) { return Table().count(method) != 0; }

  private:
    using Call = std::function<bool(Component&, PointerEventData*)>;
    static std::map<std::string, std::vector<Call>>& Table();
};

}  // namespace eng
