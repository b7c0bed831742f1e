#include "screens/NoticeUI.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "screens/ScreenRegistration.h"

namespace QVBaseCore {

BC_SCREEN(NoticeUI)

void NoticeUI::Reflect(eng::FieldVisitor& v) {
    v.Field("ui_TipPrefab", ui_TipPrefab);
    v.Field("ui_DecreasePerfab", ui_DecreasePerfab);
    v.Field("duration", duration);
}

void NoticeUI::OnOpen(UIType type, std::any userdata) {
    UIBase::OnOpen(type, std::move(userdata));
    if (auto* t = ui_TipPrefab.Get()) t->gameObject()->SetActive(false);
    if (auto* t = ui_DecreasePerfab.Get()) t->gameObject()->SetActive(false);
}

void NoticeUI::Close() {
    UIBase::Close();
}

void NoticeUI::addTip(const std::string& text) {
    if (!tips.empty() && tips.back() == text) return;
    tips.push_back(text);
}

void NoticeUI::showPosTip(const std::string& text, eng::Vec3 position) {
    if (auto* prototype = ui_DecreasePerfab.Get())
        Rise(*prototype, text, position, position.y + kRise);
}

void NoticeUI::Update() {
    if (duration < 0) {
        duration = kInterval;
        showTip();
    }
    duration -= static_cast<float>(eng::Engine::Current().time().unscaledDeltaTime);
}

void NoticeUI::showTip() {
    if (tips.empty()) return;
    const std::string text = tips.front();
    tips.pop_front();
    if (auto* prototype = ui_TipPrefab.Get())
        Rise(*prototype, text, {0, kQueuedStartY, 0}, kQueuedEndY);
}

void NoticeUI::Rise(eng::RectTransform& prototype, const std::string& text, eng::Vec3 from,
                    float toY) {
    eng::GameObject* copy =
        eng::TemplateLoader::Clone(*prototype.gameObject(), prototype.gameObject()->parent());
    if (!copy) return;
    // Activated first: waking up lays the copy out where its template is, then it moves.
    copy->SetActive(true);
    copy->transform().SetLocalPosition(from);
    copy->transform().SetLocalScale({1, 1, 1});
    if (eng::GameObject* label = copy->Find("Image/Text"))
        if (auto* t = label->GetComponent<eng::Text>()) t->text = text;
    eng::Ref<eng::GameObject> notice(copy);
    eng::Tweens::LocalMoveY(copy->transform(), toY, kRiseTime)->OnComplete([notice] {
        if (eng::GameObject* n = notice.Get()) eng::GameObject::Destroy(n);
    });
    if (auto* image = copy->GetComponentInChildren<eng::Image>())
        eng::UITweens::Fade(*image, 0, kFadeTime)->SetDelay(kFadeDelay);
}

}  // namespace QVBaseCore
