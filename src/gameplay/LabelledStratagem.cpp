/*
 * Ties a gate's floating label to the event bus and the UI: the top view's event shows it, and
 * disabling the gate takes it away.
 */
#include "gameplay/LabelledStratagem.h"

#include "core/EventManager.h"
#include "core/NotificationKey.h"
#include "ui/UIManager.h"

namespace QVBaseCore {

void LabelledStratagem::Awake() {
    isTopView = true;
    EventManager::instance().AddObserver(NotificationKey::OnTopViewShow, this,
                                         [this](const EventPayload&) { OnTopViewShow(); });
}

void LabelledStratagem::OnDisable() {
    HiddenShowText();
}

void LabelledStratagem::OnDestroy() {
    // The observer captures this object, so it must leave the bus before the object is gone.
    EventManager::instance().RemoveAllObserver(this);
}

void LabelledStratagem::OnTopViewShow() {
    ShowText(LabelText());
}

namespace {
IFloatingLabels* Labels() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->TextUI() : nullptr;
}
}  // namespace

void LabelledStratagem::ShowText(const std::string& text) {
    if (IFloatingLabels* labels = Labels()) labels->AddText(*this, text);
    // Set even when no UI exists, so the flag records intent, not a drawn label.
    _labelShown = true;
}

void LabelledStratagem::HiddenShowText() {
    if (IFloatingLabels* labels = Labels()) labels->RecircleText(*this);
    _labelShown = false;
}

}  // namespace QVBaseCore
