#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class Graphic;

// A clickable element. A click (press and release over it without a drag) on an interactable
// button writes a "button" trace line with the object's name and invokes `onClick`. The
// target graphic (the Graphic on the same object unless authored) is tinted `pressedColor`
// while held and `disabledColor` while not interactable; the tint multiplies the graphic's
// own colour when drawn and never changes it.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerExitHandler {
  public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color pressedColor{0.85f, 0.85f, 0.85f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.7f};
    UIEvent onClick;

    // The tint for the target graphic now.
    Color CurrentTint() const;
    // Interactable, active and enabled, and under no group that forbids interaction.
    bool IsInteractable() const;
    // What a click does, also for code that presses the button directly.
    void Press(PointerEventData* e = nullptr);

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    BC_COMPONENT(Button)
    // Authored: "interactable", "targetGraphic", "pressedColor", "disabledColor", "onClick"
    // and "onClickTarget".
    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDisable() override;

  private:
    bool held_ = false;
};

}  // namespace eng
