/*
 * Exposes the group's settings as authored fields and decides whether an object may be interacted
 * with by checking the groups on it and on its ancestors.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace eng {

void CanvasGroup::Reflect(FieldVisitor& v) {
    v.Field("alpha", alpha);
    v.Field("blocksRaycasts", blocksRaycasts);
    v.Field("interactable", interactable);
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    // The climb goes on past groups that allow interaction, so an inner group cannot lift what an
    // outer one forbids.
    for (const GameObject* at = &object; at; at = at->parent())
        for (const auto& c : at->components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get());
                group && group->enabled() && !group->interactable)
                return false;
    return true;
}

}  // namespace eng
