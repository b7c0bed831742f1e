#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Tween.h"
#include "ui/IDropGuide.h"
#include "ui/UIBase.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
struct PointerEventData;
}  // namespace eng

namespace QVBaseCore {

// The in-game screen, open for the whole run. Its full-screen touch area turns taps and drags
// into the two gameplay inputs (start the drop; move the current cup sideways); it keeps the
// three ball counters and the guide marker over the cups, swings a tutorial hand on levels 1
// and 2, offers extra balls for a rewarded video (a plus offer on the top view from level 3, a
// multiplier on the bottom view), and carries the settings and restart buttons.
class MainUI : public UIBase, public IDropGuide {
  public:
    eng::Vec3 _lastTouchPos;
    eng::Ref<eng::Image> mButton;
    eng::Ref<eng::GameObject> mNoticeView;
    eng::Ref<eng::Transform> mHand;
    eng::Ref<eng::Transform> mLeftPos, mRightPos;
    eng::Ref<eng::Button> mTopViewBtn;
    eng::Ref<eng::Button> mBottomViewBtn;
    eng::Ref<eng::Button> mSettingButton, mRestartButton;
    eng::Ref<eng::Text> mShootBallLastCountText;
    eng::Ref<eng::Text> mTopBallLastCountText;
    eng::Ref<eng::Text> mBottomBallLastCountText;
    eng::Ref<eng::Image> mGuideImg;
    // Our own addition: the record's level number, shown at the top ("Level 4").
    eng::Ref<eng::Text> mLevelText;
    int _topCount = 0;
    int _bottomCount = 0;
    eng::TweenPtr _tweener;

    // The tutorial's tip on levels 1 and 2: a tap pours, and so does a drag, which steers the
    // cup while it pours.
    static constexpr const char* kFirstTip = "Tap to pour, drag to steer!";
    static constexpr const char* kSecondTip = "Steer the pour: drag sideways!";
    static const char* TipText(int level);
    // Said when a rewarded video was there but failed to play.
    static constexpr const char* kVideoFailedNotice = "The video didn't play: no reward";

    // The hand's swing from mark to mark, and the offer labels' roll.
    static constexpr float kHandSwingSeconds = 3;
    static constexpr float kRollStepSeconds = 0.1f;
    static constexpr int kRollSteps = 10;

    void OnOpen(UIType type, std::any userdata) override;
    void Close() override;

    // The touch area's events.
    void OnPointClick(eng::PointerEventData& e);
    void OnBeginDrag(eng::PointerEventData& e);
    void OnDrag(eng::PointerEventData& e);
    void OnEndDrag(eng::PointerEventData& e);
    // The buttons' clicks.
    void OnSettingButtonEvent();
    void OnRestartButtonEvent();
    void OntTopViewButtonEvent();
    void OnBottomViewButtonEvent();

    // Decides which offer, tutorial and buttons are visible for the top or bottom view.
    void ShowNoticeView(bool isTopView, bool isShow);
    void BeginAnimation();
    void EndAniamtion();
    // Rolls the plus label through random numbers for 1 s (from level 4), ending on the offer.
    void DoTopButtonAnimation();
    // Rolls the multiply label likewise (every level).
    void DoBottomButtonAnimation();

    // The event bus's handlers.
    void OntopViewShow();
    void OnBottonViewShow();
    void OnShooBallCountChange(int count);
    void OnTopBallCountChange(int count);
    void OnBottomBallCountChange(int count);
    // Shows mGuideImg: the current cup has finished tipping.
    void ShowGuide() override;

    BC_COMPONENT(MainUI)
    // Authored: every reference above, by its name.
    void Reflect(eng::FieldVisitor& v) override;
    void Start() override;
    // Every physics step: the touch area takes pointers only while the camera rests.
    void FixedUpdate() override;
    // Every frame once the camera has moved: the counters and the guide follow their cups.
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    // Rolls the first text of `button` through draws from lo to hi (inclusive) shown with
    // `format`, ending on `format` of what `final` gives then.
    void RollLabel(eng::Button* button, int lo, int hi, const char* format, int* final);
    // Asks for a rewarded video for the offer `button`, which is unclickable meanwhile; `reward`
    // runs when the video rewards; either way the offer goes away for this view, with a notice
    // when the video failed to play.
    void OfferVideo(eng::Button* button, bool isTopView, const std::function<void()>& reward);
    void SetVisible(eng::Button* button, bool visible);
    void SetVisible(eng::GameObject* object, bool visible);
    // The pointer position of the input system, in screen pixels.
    static eng::Vec3 PointerPosition();
    void StartDrop();
};

}  // namespace QVBaseCore
