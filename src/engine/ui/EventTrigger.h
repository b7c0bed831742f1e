#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace eng {

// Turns the event system's pointer events on its object into authored or coded UI events, so
// a template binds a screen's handlers to a touch area:
//   {"type": "EventTrigger", "onPointerClick": "OnPointClick", "onBeginDrag": "OnBeginDrag",
//    "onDrag": "OnDrag", "onEndDrag": "OnEndDrag"}
// It takes every kind of event for its object (so presses, clicks and drags all stop here).
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  public:
    UIEvent onPointerDown, onPointerUp, onPointerClick, onPointerExit;
    UIEvent onBeginDrag, onDrag, onEndDrag;

    void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(*this, &e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(*this, &e); }
    void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(*this, &e); }
    void OnPointerExit(PointerEventData& e) override { onPointerExit.Invoke(*this, &e); }
    void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Invoke(*this, &e); }
    void OnDrag(PointerEventData& e) override { onDrag.Invoke(*this, &e); }
    void OnEndDrag(PointerEventData& e) override { onEndDrag.Invoke(*this, &e); }

    BC_COMPONENT(EventTrigger)
    // Authored: each event's handler name and its "...Target" object.
    void Reflect(FieldVisitor& v) override;
};

}  // namespace eng
