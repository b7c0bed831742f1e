#pragma once

#include "engine/core/Object.h"
#include "ui/UIBase.h"

namespace eng {
class Button;
}

namespace QVBaseCore {

// The screen of a lost level (modal, dimmed behind). Its one button plays the same level
// again, after an interstitial advertisement from level 2 on when the ad service allows one.
class FailureUI : public UIBase {
  public:
    eng::Ref<eng::Button> mAgain;

    void OnOpen(UIType type, std::any userdata) override;
    void Close() override;
    void OnAgainButtonEvent();

    BC_COMPONENT(FailureUI)
    // Authored: "mAgain".
    void Reflect(eng::FieldVisitor& v) override;
};

}  // namespace QVBaseCore
