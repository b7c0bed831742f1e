#include "ui/UIBase.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "ui/UIManager.h"

namespace QVBaseCore {

UIBase::~UIBase() {
    // A screen destroyed while open must not stay behind as a dangling entry.
    std::erase(UIQueues, this);
}

void UIBase::OnDestroy() {
    std::erase(UIQueues, this);
}

void UIBase::OnShow(bool) {}

void UIBase::OnOpen(UIType type, std::any) {
    mType = type;
    SetInteractable(true);
    AddQueue(this);
    eng::GameObject* self = gameObject();
    for (size_t i = 0; i < self->childCount(); ++i) {
        eng::GameObject* child = self->child(i);
        if (child->IsAlive() && child->name() == "content") {
            _contenView = child->GetComponent<eng::RectTransform>();
            break;
        }
    }
    eng::RectTransform* content = _contenView.Get();
    if (!content) return;
    // A slide-out still under way would close the screen just opened again.
    if (closing_) closing_->Kill();
    closing_ = nullptr;
    content->SetAnchoredPosition({0, -eng::Canvas::kReferenceHeight});
    tweener = eng::UITweens::AnchorPos(*content, {0, 0}, kSlideTime);
    tweener->SetEase(eng::Ease::Linear);
}

void UIBase::OnClose() {
    RemoveQueue(this);
}

void UIBase::SetInteractable(bool interactable) {
    closingRequested_ = !interactable;
    // The manager gives every screen its group when it prepares the instance; adding one
    // here, inside the click that closes the screen, would change the object mid-event.
    if (auto* group = gameObject()->GetComponent<eng::CanvasGroup>())
        group->interactable = interactable;
}

void UIBase::Close() {
    // A second press while the screen slides out (its buttons still under the finger, or
    // standing still while an advertisement freezes the game) would act twice.
    SetInteractable(false);
    eng::RectTransform* content = _contenView.Get();
    UIManager* manager = UIManager::Instance();
    if (!content) {
        if (manager) manager->CloseUI(mType);
        return;
    }
    const UIType type = mType;
    closing_ = eng::UITweens::AnchorPos(*content, {0, -eng::Canvas::kReferenceHeight}, kSlideTime);
    closing_->SetEase(eng::Ease::Linear).OnComplete([this, type] {
        closing_ = nullptr;
        if (UIManager* m = UIManager::Instance()) m->CloseUI(type);
    });
}

void UIBase::AddQueue(UIBase* ui) {
    std::erase(UIQueues, ui);
    if (!UIQueues.empty()) UIQueues.back()->OnShow(false);
    UIQueues.push_back(ui);
    ui->OnShow(true);
}

void UIBase::RemoveQueue(UIBase* ui) {
    ui->OnShow(false);
    std::erase(UIQueues, ui);
    if (!UIQueues.empty()) UIQueues.back()->OnShow(true);
}

}  // namespace QVBaseCore
