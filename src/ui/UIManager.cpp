/*
 * Keeps one UICache record per screen type and turns open and close requests into calls on it.
 * Opening goes from ShowUI(type, userdata) to the record, which reopens its instance or requests
 * the template; when that arrives, the record calls ShowUI(type, instance) to prepare it. Records
 * become active before their instance exists, so "open" and "has an instance" are separate states.
 * The mask is worked out afresh from the active flags after each change. Awake must run first,
 * since it creates the records.
 */
#include "ui/UIManager.h"

#include <fmt/format.h>

#include <charconv>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Material.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace QVBaseCore {

// uiroot and UIDefaultGrey are absent because Awake fills them.
void UIManager::Reflect(eng::FieldVisitor& v) {
    v.Field("mUICamera", mUICamera);
    v.Field("mBlackMask", mBlackMask);
    v.Field("splashImg", splashImg);
    v.Field("mCanvas", mCanvas);
}

void UIManager::Awake() {
    SingleBehaviour<UIManager>::Awake();
    auto* rect = gameObject()->GetComponent<eng::RectTransform>();
    uiroot = rect ? rect : gameObject()->AddComponent<eng::RectTransform>();
    if (!mCanvas) mCanvas = gameObject()->GetComponent<eng::Canvas>();
    // Every UIType gets a record here, so a lookup fails only for a value outside the enum.
    // Rebuilding the map ends the life of pointers handed out by GetUI.
    mUIDic.clear();
    for (UIType t : AllUITypes()) {
        UICache& c = mUIDic[t];
        c.mUIPath = kUITemplateFolder;
        c.mType = t;
    }
    UIDefaultGrey = eng::Material::Load(kGreyMaterial);
    // Hidden until a modal screen opens.
    UpdateBlackMask();
}

void UIManager::ShowUI(UIType type, std::any userdata) {
    auto it = mUIDic.find(type);
    if (it == mUIDic.end()) {
        eng::Log::Error("ui show exception!!!");
        return;
    }
    it->second.ShowUI(std::move(userdata));
}

UIBase* UIManager::ShowUI(UIType type, eng::GameObject* instance) {
    if (!instance) return nullptr;
    NormalizeUI(instance->transform());
    auto* canvas = instance->GetComponent<eng::Canvas>();
    if (!canvas) canvas = instance->AddComponent<eng::Canvas>();
    canvas->overrideSorting = true;
    // FailureUI (4) sorts at 400 and SettingUI (5) at 500, so settings are drawn over the failure
    // screen.
    canvas->sortingOrder = static_cast<int>(type) * 100;
    if (!instance->GetComponent<eng::GraphicRaycaster>())
        instance->AddComponent<eng::GraphicRaycaster>();
    // Lets a closing screen refuse presses (UIBase::Close).
    if (!instance->GetComponent<eng::CanvasGroup>()) instance->AddComponent<eng::CanvasGroup>();
    // On failure the instance stays parented here with its canvas; UICache::loadUIObjCall
    // deactivates it when it gets null.
    auto* ui = instance->GetComponent<UIBase>();
    if (!ui) {
        eng::Log::Error("ui:" + instance->name() + "did not find uibase script!");
        return nullptr;
    }
    // Set before the record calls OnOpen, so the screen can already be reached through the manager
    // there.
    if (type == UIType::NoticeUI) mNoticeUI = ui;
    if (type == UIType::Hud3DTextUI) mtextUI = ui;
    return ui;
}

void UIManager::CloseUI(UIType type) {
    auto it = mUIDic.find(type);
    if (it != mUIDic.end()) {
        it->second.CloseUI();
    } else {
        eng::Log::Error("close ui:" + UITypeName(type) + "false !!!");
    }
    // Runs after the record has gone inactive: closing SettingUI over an open FailureUI hands the
    // mask to FailureUI.
    UpdateBlackMask();
}

UICache* UIManager::GetUI(UIType type) {
    auto it = mUIDic.find(type);
    return it == mUIDic.end() ? nullptr : &it->second;
}

// Already true while the template is loading, unlike TryCloseUI, which also needs the instance.
bool UIManager::IsOpen(UIType type) {
    UICache* c = GetUI(type);
    return c && c->isActive;
}

bool UIManager::TryCloseUI(UIType type) {
    UICache* c = GetUI(type);
    if (!c || !c->isActive || !c->UI()) return false;
    c->UI()->Close();
    return true;
}

void UIManager::NormalizeUI(eng::Transform& t) {
    eng::GameObject& go = t.gameObject();
    go.SetParent(gameObject(), false);
    auto* rect = go.GetComponent<eng::RectTransform>();
    if (!rect) rect = go.AddComponent<eng::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {0, 0};
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalEulerAngles({0, 0, 0});
    t.SetLocalScale({1, 1, 1});
}

void UIManager::UpdateBlackMask() {
    for (auto& [type, cache] : mUIDic) cache.RemoveMask();
    eng::RawImage* mask = mBlackMask.Get();
    // The map is ordered by type, as is the drawing order, so walking it backwards meets the
    // topmost modal screen first. One without an instance only gets its flag set; loadUIObjCall
    // moves the mask once the instance arrives.
    for (auto it = mUIDic.rbegin(); it != mUIDic.rend(); ++it) {
        UICache& cache = it->second;
        if (cache.isActive &&
            EnumExtentions::Display(cache.mType).find("true") != std::string::npos) {
            if (mask) mask->SetEnabled(true);
            cache.AttachMask();
            return;
        }
    }
    if (mask) mask->SetEnabled(false);
}

bool UIManager::IsPointerOverUI(eng::Vec3 screen) {
    eng::EventSystem* events = eng::EventSystem::current();
    return events && events->IsPointerOverUI(screen);
}

// Before Awake the grey material is null, which has the same effect as ColourImage.
void UIManager::FadeImage(eng::Graphic& graphic) {
    graphic.SetMaterial(UIDefaultGrey);
}

void UIManager::ColourImage(eng::Graphic& graphic) {
    graphic.SetMaterial(nullptr);
}

void UIManager::hideSplash() {
    if (eng::Transform* t = splashImg.Get()) t->gameObject().SetActive(false);
}

DateTime UIManager::StrToDateTime(const std::string& text) {
    // These starting values never reach the caller: success overwrites all six and a failure
    // returns a default DateTime.
    int parts[6] = {1, 1, 1, 0, 0, 0};
    size_t start = 0;
    for (int i = 0; i < 6; ++i) {
        const size_t end = text.find(':', start);
        // Only the sixth part may lack a colon after it: "2024:5:1" stops at its third part.
        if (i < 5 && end == std::string::npos) {
            eng::Log::Error("date \"" + text + "\": fewer than six parts");
            return {};
        }
        const std::string_view part(text.data() + start,
                                    (end == std::string::npos ? text.size() : end) - start);
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), parts[i]);
        // The whole part must be a number that fits an int, so "", " 5" and "5a" are refused.
        // Calendar ranges are not checked; month 13 passes.
        if (ec != std::errc() || ptr != part.data() + part.size()) {
            eng::Log::Error("date \"" + text + "\": \"" + std::string(part) + "\" is no number");
            return {};
        }
        start = end + 1;
    }
    return {parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]};
}

// 5 March 2024, 07:08:09 becomes "2024:3:5:7:8:9", which StrToDateTime reads back.
std::string UIManager::DateTimeToStr(const DateTime& t) {
    return fmt::format("{0}:{1}:{2}:{3}:{4}:{5}", t.year, t.month, t.day, t.hour, t.minute,
                       t.second);
}

// Compares calendar dates, not elapsed time: 23:59 yesterday is not today, even a minute after
// midnight.
bool UIManager::IsToday(const DateTime& t) {
    const DateTime now = DateTime::Now();
    return t.day == now.day && t.year == now.year && t.month == now.month;
}

bool UIManager::IsToday(const std::string& text) {
    return IsToday(StrToDateTime(text));
}

}  // namespace QVBaseCore
