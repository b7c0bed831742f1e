/*
 * Gathers the screens' registrations into one table and passes their classes and event handlers on
 * to the engine.
 */
#include "screens/ScreenRegistration.h"

namespace QVBaseCore {

const std::vector<const ScreenRegistration*>& ScreenRegistration::All() {
    // Built on the first call by calling each screen's function, so it doesn't depend on the order
    // in which files initialise their globals.
    static const std::vector<const ScreenRegistration*> all = {
#define BC_SCREEN_ENTRY(name, value, modal) &name##Registration(),
        BC_UI_TYPES(BC_SCREEN_ENTRY)
#undef BC_SCREEN_ENTRY
    };
    return all;
}

void ScreenRegistration::RegisterAll(eng::ComponentRegistry& registry) {
    for (const ScreenRegistration* screen : All()) screen->addClass_(registry);
    // The static's initialiser runs on the first call only, while the class loop above runs for
    // each registry.
    static const bool handlers = [] {
        for (const ScreenRegistration* screen : All())
            for (const ScreenHandler& handler : screen->handlers_) handler.Register();
        return true;
    }();
    (void)handlers;
}

}  // namespace QVBaseCore
