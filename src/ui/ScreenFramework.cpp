/*
 * Registration has to come before any template naming these types is built; "Close" is bound to
 * the UIBase method, so derived screens share it.
 */
#include "ui/ScreenFramework.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIHandlers.h"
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
    eng::UIHandlers::Register("Close", &UIBase::Close);
}

}  // namespace QVBaseCore
