#include "gameplay/LabelledStratagem.h"

#include "core/EventManager.h"
#include "core/NotificationKey.h"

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
    EventManager::instance().RemoveAllObserver(this);
}

void LabelledStratagem::OnTopViewShow() {
    ShowText(LabelText());
}

void LabelledStratagem::ShowText(const std::string& /*text*/) {
    // The floating-label screen's AddText(this, text) goes here once that screen exists.
    _labelShown = true;
}

void LabelledStratagem::HiddenShowText() {
    // The floating-label screen's RecircleText(this) goes here once that screen exists.
    _labelShown = false;
}

}  // namespace QVBaseCore
