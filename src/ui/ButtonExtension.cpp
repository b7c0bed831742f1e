/*
 * Turns raw pointer events into long presses, single clicks and double clicks, and scales the
 * object as feedback. The pointer handlers mostly set flags and counters; Update advances the
 * timers by the frame's delta time and raises onPress, onClick and onDoubleClick, while OnPressEnd
 * comes straight from the release. isPress links the two sides: Update sets it, and OnPointerClick
 * uses it to drop the click that ends a long press. The static grey helpers stand apart and use
 * none of this state.
 */
#include "ui/ButtonExtension.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"

namespace QVBaseCore {

namespace {

template <class Fn>
void ForActiveImages(eng::GameObject& root, Fn&& fn) {
    // An inactive object ends the walk for its whole subtree, so greying and clearing reach only
    // images active at the time of the call.
    if (!root.activeInHierarchy()) return;
    for (auto& c : root.components())
        if (auto* image = dynamic_cast<eng::Image*>(c.get()); image && image->isActiveAndEnabled())
            fn(*image);
    for (size_t i = 0; i < root.childCount(); ++i) ForActiveImages(*root.child(i), fn);
}

}  // namespace

void ButtonExtension::Reflect(eng::FieldVisitor& v) {
    v.Field("pressDurationTime", pressDurationTime);
    v.Field("responseOnceByPress", responseOnceByPress);
    v.Field("doubleClickIntervalTime", doubleClickIntervalTime);
    v.Field("mType", mType);
    onDoubleClick.Reflect(v, "onDoubleClick", "onDoubleClickTarget");
    onPress.Reflect(v, "onPress", "onPressTarget");
    onClick.Reflect(v, "onClick", "onClickTarget");
    OnPressEnd.Reflect(v, "OnPressEnd", "OnPressEndTarget");
}

void ButtonExtension::Awake() {
    // The scale at wake-up is what each spring-back returns to; a scale set later is overwritten
    // by the next animation.
    defaultScale = transform().localScale();
    _btn = gameObject()->GetComponent<eng::Button>();
}

void ButtonExtension::OnPointerDown(eng::PointerEventData&) {
    isDown = true;
    downTime = 0;
    Animate(true);
}

void ButtonExtension::OnPointerUp(eng::PointerEventData&) {
    isDown = false;
    // isPress stays set here, since OnPointerClick still needs it. After an exit it is already
    // false, so that release raises no OnPressEnd.
    if (isPress) OnPressEnd.Invoke(*this);
    Animate(false);
}

void ButtonExtension::OnPointerExit(eng::PointerEventData&) {
    isDown = false;
    isPress = false;
}

void ButtonExtension::OnPointerClick(eng::PointerEventData&) {
    if (isPress) {
        // The release that ends a long press is no click.
        isPress = false;
        return;
    }
    ++clickTimes;
}

void ButtonExtension::Update() {
    const float dt = eng::Engine::Current().time().deltaTime;
    if (isDown) {
        if (responseOnceByPress && isPress) return;
        downTime += dt;
        if (downTime > pressDurationTime) {
            isPress = true;
            onPress.Invoke(*this);
        }
    }
    // The interval runs from the first click and later clicks don't restart it: with 0.5 s, clicks
    // at 0 and 0.3 s give clickTimes 2 and one onDoubleClick at about 0.5 s.
    if (clickTimes >= 1) {
        clickIntervalTime += dt;
        if (clickIntervalTime >= doubleClickIntervalTime) {
            // Copied and reset first, so the handler runs with the group already closed.
            const int clicks = clickTimes;
            clickIntervalTime = 0;
            clickTimes = 0;
            if (clicks == 1)
                onClick.Invoke(*this);
            else
                onDoubleClick.Invoke(*this);
        }
    }
}

void ButtonExtension::Animate(bool press) {
    eng::Button* btn = _btn.Get();
    if (!btn || !btn->interactable) return;
    eng::Transform& t = transform();
    const eng::Vec3 small = defaultScale * kPressScale;
    switch (mType) {
        case ButtonType::None:
            return;
        case ButtonType::Animated:
            if (!press) return;
            // A tween still running would fight the new one over the same scale. The spring-back
            // is stored in _ani too, so a quick second press stops either half.
            if (_ani) _ani->Kill();
            _ani = eng::Tweens::Scale(t, small, kShrinkTime);
            _ani->SetEase(eng::Ease::Linear).SetUpdate(true).OnComplete([this] {
                _ani = eng::Tweens::Scale(transform(), defaultScale, kSpringTime);
                _ani->SetEase(eng::Ease::OutElastic).SetUpdate(true);
            });
            return;
        case ButtonType::TouchUpSideDownAnimated:
            if (_ani) _ani->Kill();
            _ani = press ? eng::Tweens::Scale(t, small, kShrinkTime)
                         : eng::Tweens::Scale(t, defaultScale, kSpringTime);
            _ani->SetEase(press ? eng::Ease::Linear : eng::Ease::OutElastic).SetUpdate(true);
            return;
    }
}

void ButtonExtension::GrayUIAndSubImages(eng::Transform& t) {
    auto grey = eng::Material::Load(kGrayMaterial);
    ForActiveImages(t.gameObject(), [&](eng::Image& image) { image.SetMaterial(grey); });
}

void ButtonExtension::ClearGrayUIAndSubImages(eng::Transform& t) {
    ForActiveImages(t.gameObject(), [](eng::Image& image) { image.SetMaterial(nullptr); });
}

void ButtonExtension::GrayButtonAndSubImages(eng::Button& btn) {
    btn.SetEnabled(false);
    GrayUIAndSubImages(btn.transform());
}

void ButtonExtension::ClearButtonGary(eng::Button& btn) {
    btn.SetEnabled(true);
    ClearGrayUIAndSubImages(btn.transform());
}

}  // namespace QVBaseCore
