#pragma once

#include "engine/scene/Component.h"

namespace eng {

// Fades and blocks a whole subtree: every graphic below draws with its alpha multiplied by
// `alpha` (nested groups multiply), and with `blocksRaycasts` clear none of them is hit. With
// `interactable` clear no button below can be pressed, while its graphics still take the
// pointer (a press there goes nowhere).
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;

    // False when an enabled group on `object` or one of its ancestors is not interactable.
    static bool AllowsInteraction(const GameObject& object);

    BC_COMPONENT(CanvasGroup)
    // Authored: "alpha", "blocksRaycasts", "interactable".
    void Reflect(FieldVisitor& v) override;
};

}  // namespace eng
