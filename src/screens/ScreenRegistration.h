#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "ui/ScreenHandler.h"
#include "ui/UIBase.h"
#include "ui/UIType.h"

namespace QVBaseCore {

// What a screen of BC_UI_TYPES registers: its component class, under the screen's name, and
// the handlers its template binds to events. Each screen's own file states it once, with
//
//   BC_SCREEN(MainUI, OnPointClick, OnDrag, OnSettingButtonEvent)
//
// (the class and its operations, each bound under its own name); a screen in the table whose
// file has no BC_SCREEN fails to link.
class ScreenRegistration {
  public:
    template <class Screen>
    static ScreenRegistration Of(std::vector<ScreenHandler> handlers) {
        static_assert(std::is_base_of_v<UIBase, Screen>, "a screen derives from UIBase");
        ScreenRegistration screen;
        screen.name_ = Screen::kTypeName;
        screen.handlers_ = std::move(handlers);
        screen.addClass_ = [](eng::ComponentRegistry& registry) { registry.Register<Screen>(); };
        return screen;
    }

    const std::string& name() const { return name_; }
    const std::vector<ScreenHandler>& handlers() const { return handlers_; }

    // Every screen of BC_UI_TYPES, in the table's order.
    static const std::vector<const ScreenRegistration*>& All();
    // Registers every screen's class with `registry` and, once per process (the handler table
    // outlives every registry), their handlers.
    static void RegisterAll(eng::ComponentRegistry& registry);

  private:
    std::string name_;
    std::vector<ScreenHandler> handlers_;
    std::function<void(eng::ComponentRegistry&)> addClass_;
};

// Each screen's registration, defined in its own file by BC_SCREEN.
#define BC_SCREEN_DECLARE(name, value, modal) const ScreenRegistration& name##Registration();
BC_UI_TYPES(BC_SCREEN_DECLARE)
#undef BC_SCREEN_DECLARE

}  // namespace QVBaseCore

// BC_SCREEN(Screen, method...): defines Screen's registration (write it inside the namespace).
#define BC_SCREEN(Screen, ...)                                                            \
    const ::QVBaseCore::ScreenRegistration& Screen##Registration() {                      \
        static const auto screen = ::QVBaseCore::ScreenRegistration::Of<Screen>(          \
            {__VA_OPT__(BC_SCREEN_EXPAND(BC_SCREEN_HANDLER_LIST(Screen, __VA_ARGS__)))}); \
        return screen;                                                                    \
    }

// BC_SCREEN_HANDLER(Screen, m) for each method, comma-separated. The preprocessor has no loop:
// the list expands one method per rescan, and BC_SCREEN_EXPAND rescans it far more often than
// a screen has handlers.
#define BC_SCREEN_HANDLER_LIST(Screen, method, ...) \
    BC_SCREEN_HANDLER(Screen, method)               \
    __VA_OPT__(, BC_SCREEN_HANDLER_AGAIN BC_SCREEN_PARENS(Screen, __VA_ARGS__))
#define BC_SCREEN_HANDLER_AGAIN() BC_SCREEN_HANDLER_LIST
#define BC_SCREEN_PARENS ()
#define BC_SCREEN_EXPAND(...) \
    BC_SCREEN_EXPAND16(BC_SCREEN_EXPAND16(BC_SCREEN_EXPAND16(BC_SCREEN_EXPAND16(__VA_ARGS__))))
#define BC_SCREEN_EXPAND16(...) \
    BC_SCREEN_EXPAND4(BC_SCREEN_EXPAND4(BC_SCREEN_EXPAND4(BC_SCREEN_EXPAND4(__VA_ARGS__))))
#define BC_SCREEN_EXPAND4(...) \
    BC_SCREEN_EXPAND1(BC_SCREEN_EXPAND1(BC_SCREEN_EXPAND1(BC_SCREEN_EXPAND1(__VA_ARGS__))))
#define BC_SCREEN_EXPAND1(...) __VA_ARGS__
