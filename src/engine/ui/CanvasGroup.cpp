#include "engine/ui/CanvasGroup.h"

#include "engine/assets/FieldVisitor.h"

namespace eng {

void CanvasGroup::Reflect(FieldVisitor& v) {
    v.Field("alpha", alpha);
    v.Field("blocksRaycasts", blocksRaycasts);
}

}  // namespace eng
