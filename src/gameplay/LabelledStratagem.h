#pragma once

#include "gameplay/StratagemBase.h"

namespace QVBaseCore {

// The gates that show a floating label with their number: they register for "OnTopViewShow"
// when created, show the label then, remove it when deactivated, and leave the event bus
// when destroyed.
class LabelledStratagem : public StratagemBase {
  public:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Shows (or updates) the gate's label with LabelText().
    virtual void OnTopViewShow();
    void HiddenShowText() override;

    // Whether the label is currently meant to be on screen.
    bool LabelShown() const { return _labelShown; }

  protected:
    using StratagemBase::StratagemBase;

    // Shows `text` as this gate's label.
    void ShowText(const std::string& text);

  private:
    bool _labelShown = false;
};

}  // namespace QVBaseCore
