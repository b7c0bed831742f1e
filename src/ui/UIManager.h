#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>

#include "core/SingleBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "ui/DateTime.h"
#include "ui/IFloatingLabels.h"
#include "ui/INoticeBoard.h"
#include "ui/UICache.h"
#include "ui/UIType.h"

namespace eng {
class Camera;
class Canvas;
class Graphic;
class Material;
class RawImage;
class RectTransform;
class Transform;
class GameObject;
}  // namespace eng

namespace QVBaseCore {

// The screen manager: one UICache per UIType, screens created from their templates on first
// opening and afterwards shown and hidden, stacked by drawing order (type x 100), one shared
// dimming mask behind the topmost open modal screen. Errors are logged to the engine's error
// log and the operation is abandoned.
//
// In the start scene its object carries the root Canvas and a RectTransform; every screen
// instance becomes a full-screen child of it.
class UIManager : public SingleBehaviour<UIManager> {
  public:
    eng::Ref<eng::RectTransform> uiroot;
    eng::Ref<eng::Camera> mUICamera;
    eng::Ref<eng::RawImage> mBlackMask;
    eng::Ref<eng::Transform> splashImg;
    std::shared_ptr<const eng::Material> UIDefaultGrey;
    eng::Ref<eng::Canvas> mCanvas;
    // The floating-label and notice screens, set when they are created (see TextUI and
    // NoticeUIScreen for the interfaces the game code uses).
    eng::Ref<UIBase> mtextUI;
    eng::Ref<UIBase> mNoticeUI;
    std::map<UIType, UICache> mUIDic;

    // The grey material's resource path.
    static constexpr const char* kGreyMaterial = "Mat/Grey";

    // Opens a screen (creating it on first use); an unknown type logs "ui show exception!!!".
    void ShowUI(UIType type, std::any userdata = {});
    // Prepares a fresh template instance as the screen of `type`: full-screen child of the
    // manager, own canvas with override sorting at type x 100, a ray caster; returns its
    // UIBase, or null (logged "ui:<name>did not find uibase script!") when it has none.
    UIBase* ShowUI(UIType type, eng::GameObject* instance);
    // Closes at once (no slide); an unknown type logs "close ui:<name>false !!!".
    void CloseUI(UIType type);
    // The record of a screen kind, or null.
    UICache* GetUI(UIType type);
    bool IsOpen(UIType type);
    // Closes an open screen that has an instance with its slide-out; false otherwise.
    bool TryCloseUI(UIType type);
    // Makes `t` a full-screen child of the manager (anchors 0..1, pivot centre, zero offsets,
    // identity local transform).
    void NormalizeUI(eng::Transform& t);
    // Gives the dimming mask to the open modal screen of highest type, or hides it.
    void UpdateBlackMask();
    // True when some UI element is under `screen` (input pixels).
    bool IsPointerOverUI(eng::Vec3 screen);
    // Queues a notice on the notice screen (its `addTip`); nothing before that screen exists.
    void ShowNotice(const std::string& text) {
        if (INoticeBoard* n = NoticeUIScreen()) n->addTip(text);
    }
    // Grey look on a graphic, and back to the default material.
    void FadeImage(eng::Graphic& graphic);
    void ColourImage(eng::Graphic& graphic);
    void hideSplash();

    // The floating-label and notice screens (null until created): through the interfaces they
    // implement, or as the screen class T itself for code above the screens.
    template <class T = IFloatingLabels>
    T* TextUI() const {
        return dynamic_cast<T*>(mtextUI.Get());
    }
    template <class T = INoticeBoard>
    T* NoticeUIScreen() const {
        return dynamic_cast<T*>(mNoticeUI.Get());
    }

    // Date helpers; the text form is year:month:day:hour:minute:second without leading zeros.
    static DateTime StrToDateTime(const std::string& text);
    static std::string DateTimeToStr(const DateTime& time);
    static bool IsToday(const DateTime& time);
    static bool IsToday(const std::string& text);

    BC_COMPONENT(UIManager)
    // Authored: "mUICamera", "mBlackMask", "splashImg", "mCanvas".
    void Reflect(eng::FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace QVBaseCore
