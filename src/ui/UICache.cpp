#include "ui/UICache.h"

#include "data/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "ui/UIManager.h"

namespace QVBaseCore {

namespace {

void Opened(UIBase& ui, UIType type, const std::any& userdata) {
    ui.gameObject()->SetActive(true);
    eng::Trace::Write("screen", {{"name", UITypeName(type)}, {"action", "open"}});
    ui.OnOpen(type, userdata);
}

void MoveMaskUnder(UIBase& ui) {
    UIManager* manager = UIManager::Instance();
    eng::RawImage* mask = manager ? manager->mBlackMask.Get() : nullptr;
    if (!mask) return;
    eng::GameObject* m = mask->gameObject();
    m->SetParent(ui.gameObject(), false);
    m->SetAsFirstSibling();
}

}  // namespace

void UICache::ShowUI(std::any userdata) {
    mUSerdata = std::move(userdata);
    if (UIBase* ui = mUI.Get()) {
        Opened(*ui, mType, mUSerdata);
    } else {
        loadObj();
    }
    isActive = true;
    if (UIManager* manager = UIManager::Instance()) manager->UpdateBlackMask();
}

void UICache::CloseUI() {
    UIBase* ui = mUI.Get();
    if (!ui) {
        eng::Log::Error("uibase data missing !!!");
        return;
    }
    ui->OnClose();
    ui->gameObject()->SetActive(false);
    isActive = false;
    eng::Trace::Write("screen", {{"name", UITypeName(mType)}, {"action", "close"}});
}

void UICache::AttachMask() {
    IsIncludeMask = true;
    if (UIBase* ui = mUI.Get()) MoveMaskUnder(*ui);
}

void UICache::loadObj() {
    if (loaded) return;
    ResourceManager* loader = ResourceManager::Instance();
    if (!loader) {
        // Not marked loaded: a later request tries again once the loader exists.
        eng::Log::Error("ui " + UITypeName(mType) + ": no ResourceManager to load it with");
        return;
    }
    // Through the manager's handle: a manager destroyed before the template arrives takes
    // its records with it.
    eng::Ref<UIManager> owner(UIManager::Instance());
    const UIType type = mType;
    loader->Load(mUIPath + UITypeName(mType), ResType::UI, static_cast<int>(mType), {},
                 [owner, type](int key, eng::Object* obj, const std::any& userdata) {
                     if (UIManager* m = owner.Get())
                         if (UICache* record = m->GetUI(type))
                             record->loadUIObjCall(key, obj, userdata);
                 });
    loaded = true;
}

void UICache::loadUIObjCall(int key, eng::Object* obj, const std::any&) {
    auto* instance = dynamic_cast<eng::GameObject*>(obj);
    UIManager* manager = UIManager::Instance();
    if (!instance || !manager) return;
    UIBase* ui = manager->ShowUI(static_cast<UIType>(key), instance);
    mUI = ui;
    if (!ui) {
        // Left active it would cover the screens below and swallow their touches.
        instance->SetActive(false);
        return;
    }
    Opened(*ui, mType, mUSerdata);
    if (IsIncludeMask) MoveMaskUnder(*ui);
}

}  // namespace QVBaseCore
