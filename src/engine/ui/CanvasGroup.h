#pragma once

#include "engine/scene/Component.h"

namespace eng {

// Fades and blocks a whole subtree: every graphic below draws with its alpha multiplied by
// `alpha` (nested groups multiply), and with `blocksRaycasts` clear none of them is hit.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool blocksRaycasts = true;

    BC_COMPONENT(CanvasGroup)
    // Authored: "alpha", "blocksRaycasts".
    void Reflect(FieldVisitor& v) override;
};

}  // namespace eng
