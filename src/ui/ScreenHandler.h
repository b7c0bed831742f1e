#pragma once

#include <functional>
#include <string>

#include "engine/ui/UIHandlers.h"

namespace QVBaseCore {

// An operation of a screen that templates bind to UI events by the operation's own name
// ("onClick": "OnAgainButtonEvent"). It takes nothing or the pointer event. Made with
// BC_SCREEN_HANDLER, which stringizes the member's name, so the name is stated once:
//
//   BC_SCREEN_HANDLER(FailureUI, OnAgainButtonEvent)
class ScreenHandler {
  public:
    template <class Screen, class... Args>
    ScreenHandler(const char* name, void (Screen::*method)(Args...))
        : name_(name),
          register_([method](const std::string& n) { eng::UIHandlers::Register(n, method); }) {}

    const std::string& name() const { return name_; }
    // Files it with eng::UIHandlers, where the templates' events look their handlers up.
    void Register() const { register_(name_); }

  private:
    std::string name_;
    std::function<void(const std::string&)> register_;
};

}  // namespace QVBaseCore

#define BC_SCREEN_HANDLER(Screen, method) ::QVBaseCore::ScreenHandler(#method, &Screen::method)
