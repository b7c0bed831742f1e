#pragma once

#include <any>
#include <string>

#include "engine/core/Object.h"
#include "ui/UIBase.h"
#include "ui/UIType.h"

namespace QVBaseCore {

// The manager's record of one screen kind: its path, its instance once created, whether it
// is open and whether it holds the dimming mask.
class UICache {
  public:
    std::string mUIPath = kUITemplateFolder;
    UIType mType = UIType::Hud3DTextUI;
    eng::Ref<UIBase> mUI;
    bool IsIncludeMask = false;
    bool isActive = false;
    std::any mUSerdata;
    bool loaded = false;

    UIBase* UI() const { return mUI.Get(); }
    bool isLoaded() const { return mUI.Get() != nullptr; }
    bool IsActive() const { return isActive; }

    // Opens the screen: keeps the user data, loads the template on first use or re-opens the
    // instance, marks the record open and updates the mask.
    void ShowUI(std::any userdata);
    // Closes at once; logs "uibase data missing !!!" when there is no instance yet.
    void CloseUI();
    // Gives the mask to this screen (moved under its root as the first child once it exists).
    void AttachMask();
    void RemoveMask() { IsIncludeMask = false; }
    // Requests the template once (resource key = the UIType value).
    void loadObj();
    // The loader's callback with a fresh instance.
    void loadUIObjCall(int key, eng::Object* obj, const std::any& userdata);
};

}  // namespace QVBaseCore
