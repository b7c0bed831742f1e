/*
 * Makes the screen components and the shared handlers known to the engine; components are
 * registered with each registry passed in, handlers only on the first call.
 */
#include "ui/ScreenFramework.h"

#include "engine/assets/ComponentRegistry.h"
#include "ui/ButtonExtension.h"
#include "ui/QVUIClickEffect.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

namespace QVBaseCore {

void RegisterScreenFramework(eng::ComponentRegistry& registry) {
    registry.Register<UIManager>();
    registry.Register<UIBase>();
    registry.Register<ButtonExtension>();
    registry.Register<QVUIClickEffect>();
    // The initialiser of a local static runs once, even with concurrent callers, so later calls
    // skip the loop.
    static const bool handlers = [] {
        for (const ScreenHandler& handler : ScreenFrameworkHandlers()) handler.Register();
        return true;
    }();
    (void)handlers;
}

const std::vector<ScreenHandler>& ScreenFrameworkHandlers() {
    static const std::vector<ScreenHandler> handlers = {BC_SCREEN_HANDLER(UIBase, Close)};
    return handlers;
}

}  // namespace QVBaseCore
