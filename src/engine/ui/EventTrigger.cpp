/*
 * Hands each event to the visitor under two field names, one for its handler and one for the
 * handler's target object, so templates can author both.
 */
#include "engine/ui/EventTrigger.h"

namespace eng {

void EventTrigger::Reflect(FieldVisitor& v) {
    onPointerDown.Reflect(v, "onPointerDown", "onPointerDownTarget");
    onPointerUp.Reflect(v, "onPointerUp", "onPointerUpTarget");
    onPointerClick.Reflect(v, "onPointerClick", "onPointerClickTarget");
    onPointerExit.Reflect(v, "onPointerExit", "onPointerExitTarget");
    onBeginDrag.Reflect(v, "onBeginDrag", "onBeginDragTarget");
    onDrag.Reflect(v, "onDrag", "onDragTarget");
    onEndDrag.Reflect(v, "onEndDrag", "onEndDragTarget");
}

}  // namespace eng
