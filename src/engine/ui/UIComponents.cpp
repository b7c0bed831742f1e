/*
 * Hands ten component types to the caller's registry, one call per type, and keeps nothing itself.
 * A further UI component needs its own include and Register line here before this function makes
 * it available to templates.
 */
#include "engine/ui/UIComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

void RegisterUIComponents(ComponentRegistry& registry) {
    registry.Register<RectTransform>();
    registry.Register<Canvas>();
    registry.Register<GraphicRaycaster>();
    registry.Register<CanvasGroup>();
    registry.Register<RectMask2D>();
    registry.Register<Image>();
    registry.Register<RawImage>();
    registry.Register<Text>();
    registry.Register<Button>();
    registry.Register<EventTrigger>();
}

}  // namespace eng
