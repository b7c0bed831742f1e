#include "ui/UICache.h"

#include "data/ResourceManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/Trace.h"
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
        isActive = true;
    } else {
        loadObj();
        // Open while the screen is on its way; a template that can't be requested leaves it
        // closed, so no mask stands over the field without a screen.
        isActive = loaded;
    }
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
    // The loader drops a request for a missing template without a word back.
    const std::string path = mUIPath + UITypeName(mType);
    if (!std::dynamic_pointer_cast<eng::TemplateAsset>(eng::Resources::Load(path))) {
        eng::Log::Error("ui " + UITypeName(mType) + ": the template " + path +
                        " can't be loaded (missing, or not a JSON template)");
        return;
    }
    eng::Ref<UIManager> owner(UIManager::Instance());
    const UIType type = mType;
    loader->Load(path, ResType::UI, static_cast<int>(mType), {},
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
        // Left active it would cover the screens below and swallow their touches; left open
        // its record would keep the mask over the field.
        instance->SetActive(false);
        isActive = false;
        manager->UpdateBlackMask();
        return;
    }
    Opened(*ui, mType, mUSerdata);
    if (IsIncludeMask) MoveMaskUnder(*ui);
}

}  // namespace QVBaseCore
