#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"
#include "ui/ButtonType.h"

namespace eng {
class Button;
class Transform;
}  // namespace eng

namespace QVBaseCore {

// Sits beside a Button: a press animation on real time (ButtonType), a long press with its
// end, and single clicks told apart from double clicks. Clicks and long presses are reported
// whether or not the button is interactable; only the animation needs it.
//
// Timing (game time, so it stands still while the time scale is 0): the long press fires
// once `pressDurationTime` has passed with the pointer down (every frame after that unless
// `responseOnceByPress`); a click is reported `doubleClickIntervalTime` after the first click
// of a group, as `onClick` for one click and `onDoubleClick` for two or more.
class ButtonExtension : public eng::Component,
                        public eng::IPointerDownHandler,
                        public eng::IPointerUpHandler,
                        public eng::IPointerExitHandler,
                        public eng::IPointerClickHandler {
  public:
    float pressDurationTime = 1;
    bool responseOnceByPress = false;
    float doubleClickIntervalTime = 0.5f;
    ButtonType mType = ButtonType::None;
    eng::UIEvent onDoubleClick;
    eng::UIEvent onPress;
    eng::UIEvent onClick;
    eng::UIEvent OnPressEnd;
    bool isDown = false;
    bool isPress = false;
    float downTime = 0;
    float clickIntervalTime = 0;
    int32_t clickTimes = 0;
    eng::Vec3 defaultScale{1, 1, 1};
    eng::Ref<eng::Button> _btn;
    eng::TweenPtr _ani;

    // Shrink factor and times of the press animation.
    static constexpr float kPressScale = 0.9f;
    static constexpr float kShrinkTime = 0.2f;
    static constexpr float kSpringTime = 0.5f;

    // The material of the grey helpers.
    static constexpr const char* kGrayMaterial = "Materials/GrayM";
    // Grey look on every active image of the hierarchy (the object included), and back.
    static void GrayUIAndSubImages(eng::Transform& t);
    static void ClearGrayUIAndSubImages(eng::Transform& t);
    // Disables the button, then greys its hierarchy; and back.
    static void GrayButtonAndSubImages(eng::Button& btn);
    static void ClearButtonGary(eng::Button& btn);

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;
    void OnPointerExit(eng::PointerEventData& e) override;
    void OnPointerClick(eng::PointerEventData& e) override;

    BC_COMPONENT(ButtonExtension)
    // Authored: "pressDurationTime", "responseOnceByPress", "doubleClickIntervalTime",
    // "mType", and the events "onDoubleClick", "onPress", "onClick", "OnPressEnd" (each with
    // its "...Target").
    void Reflect(eng::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

  private:
    void Animate(bool press);
};

}  // namespace QVBaseCore
