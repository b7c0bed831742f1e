#pragma once

namespace eng {

class ComponentRegistry;

// Registers the UI components for templates: "RectTransform", "Canvas", "GraphicRaycaster",
// "CanvasGroup", "RectMask2D", "Image", "RawImage", "Text", "Button", "EventTrigger".
void RegisterUIComponents(ComponentRegistry& registry);

}  // namespace eng
