#pragma once

namespace eng {

struct PointerEventData;

// Interfaces a component implements to receive the event system's pointer events for its
// object. An event goes to the first object, from the hit element up through its ancestors,
// with a component that implements its interface (all such components on that object get it).

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    // Sent to the element that took the press, wherever the release happens.
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    // A release over the element that took the press, with no drag in between.
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    // The pointer left the element, or was lifted from it (a touch ends over it).
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    // The pressed pointer moved beyond the event system's drag threshold.
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    // Every move of the pointer while dragging (the first right after OnBeginDrag).
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    // The pointer was released after a drag.
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace eng
