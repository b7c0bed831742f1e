/*
 * Turns pointer events into a held state, a tint and click callbacks. The handlers only change the
 * flag that CurrentTint reads on request, and pointer clicks and direct calls share the
 * interactable check in Press.
 */
#include "engine/ui/Button.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/platform/Trace.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*gameObject());
}

// Disabled wins over held. Only the button's own flag counts here, so a group that forbids
// interaction does not change the tint.
Color Button::CurrentTint() const {
    if (!interactable) return disabledColor;
    if (held_) return pressedColor;
    return {1, 1, 1, 1};
}

void Button::Press(PointerEventData* e) {
    if (!IsInteractable()) return;
    Trace::Write("button", {{"name", gameObject()->name()}});
    onClick.Invoke(*this, e);
}

void Button::OnPointerDown(PointerEventData&) {
    held_ = true;
}

void Button::OnPointerUp(PointerEventData&) {
    held_ = false;
}

void Button::OnPointerExit(PointerEventData&) {
    held_ = false;
}

void Button::OnPointerClick(PointerEventData& e) {
    Press(&e);
}

void Button::Reflect(FieldVisitor& v) {
    v.Field("interactable", interactable);
    v.Field("targetGraphic", targetGraphic);
    v.Field("pressedColor", pressedColor);
    v.Field("disabledColor", disabledColor);
    onClick.Reflect(v, "onClick", "onClickTarget");
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
    if (Graphic* g = targetGraphic.Get()) g->SetTintSource(this);
}

void Button::OnDisable() {
    // Without this, a button disabled while held would still have the pressed tint when enabled
    // again.
    held_ = false;
}

}  // namespace eng
