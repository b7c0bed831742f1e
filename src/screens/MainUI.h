#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "engine/platform/Language.h"
#include "engine/tween/Tween.h"
#include "gameplay/PourPath.h"
#include "screens/GateTips.h"
#include "ui/IDropGuide.h"
#include "ui/UIBase.h"

namespace eng {
class Button;
class Camera;
class Canvas;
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
// multiplier on the bottom view), and carries the settings and restart buttons. Beside what
// the play needs, it teaches and shows: how to pour on levels 1 and 2, where the carried cup's
// stream will fall, and one line for each gate kind the first time a level shows it. (The
// star bar over the jar says which score each star needs.) A drag steers only the view it began in.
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
    // Our own additions for reading the bottom view: how to pour on levels 1 and 2 (until the
    // pour starts; the text in a pill of the top band), the dots that show where the carried cup's
    // stream will fall.
    eng::Ref<eng::Text> mBottomTip;
    eng::Ref<eng::Transform> mPourGuide;
    // Our own addition: the line that explains a gate kind the first time a level shows it.
    eng::Ref<eng::GameObject> mGateTip;
    int _topCount = 0;
    int _bottomCount = 0;
    eng::TweenPtr _tweener;

    // The tutorial's tip on levels 1 and 2: a tap pours, and so does a drag, which steers the
    // cup while it pours.
    static constexpr const char* kFirstTip = eng::TrNoop("Tap to pour, drag to steer!");
    static constexpr const char* kSecondTip = eng::TrNoop("Steer the pour: drag sideways!");
    static const char* TipText(int level);
    // The bottom view's tip on levels 1 and 2 (empty from level 3): a tap pours, a drag pours
    // too and steers the stream while it flows.
    static constexpr const char* kBottomFirstTip =
        eng::TrNoop("Tap to pour, drag to steer the stream!");
    static constexpr const char* kBottomSecondTip =
        eng::TrNoop("Drag as it pours: the dots show the way");
    static const char* BottomTipText(int level);
    // Said when a rewarded video was there but failed to play.
    static constexpr const char* kVideoFailedNotice =
        eng::TrNoop("The video didn't play: no reward");

    // The hand's swing from mark to mark, and the offer labels' roll.
    static constexpr float kHandSwingSeconds = 3;
    static constexpr float kRollStepSeconds = 0.1f;
    static constexpr int kRollSteps = 10;
    // How long each gate kind's line stays (game seconds).
    static constexpr float kGateTipSeconds = 4;
    // The jar's counter pops each time the count passes a multiple of kPopEvery: its text
    // swells to kPopScale times its size and back in 2 x kPopSeconds of game time (a pause
    // holds it where it is), in kPopSteps sizes on the way up, so that a pop renders the
    // count in a few sizes only rather than one per frame.
    static constexpr int kPopEvery = 10;
    static constexpr float kPopScale = 1.3f;
    static constexpr float kPopSeconds = 0.09f;
    static constexpr int kPopSteps = 3;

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
    // The drag under way still steers: it began in the view in play and no result or failure
    // screen has come over the play field since.
    bool DragSteers() const;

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
    // The view in play has ended (a phase is over or a new view is shown): a drag begun before
    // steers nothing more.
    void EndViewOfDrag() { ++_viewSerial; }
    // Lays the pour guide's dots along the carried cup's stream, or hides them.
    void PlacePourGuide(eng::Camera& camera, eng::Canvas& canvas);
    void ShowBottomTip(bool show);
    void RefreshBottomTip();
    bool _bottomTipWanted = false;
    // The jar's count has moved from `last` to `count`: the counter pops on a new ten, and the
    // chord of a star sounds when the count reaches its score.
    void OnJarCount(int last, int count);
    void PopCounter();
    int _jarCount = 0;
    eng::TweenPtr _pop;
    float _counterSize = 0;  // the counter's own font size, read at its first pop

    // Queues the lines of the gate kinds `view` shows for the first time.
    void QueueGateTips(const eng::Component* view);
    // Shows the queued lines one after the other, each for kGateTipSeconds.
    void AdvanceGateTips(float seconds);

    std::deque<GateTips::Kind> _gateTips;
    float _gateTipLeft = 0;
    int _viewSerial = 0;
    int _dragView = -1;      // the view serial the drag under way began in; -1 without a drag
    bool _pourSeen = false;  // the bottom view's pour has started

    // The guide's last path and what it was traced from: while the cup, the stream and the
    // view's walls stay as they were, the dots keep their points on it (tracing a path is most
    // of a headless frame's time while the guide shows).
    struct GuidePath {
        eng::Vec3 from, velocity, gravity;
        float floorY = 0;
        PourPath::Body body;
        std::vector<PourPath::Wall> walls;
        std::vector<eng::Vec3> dots;  // world points, one per dot
        bool valid = false;
    };
    GuidePath _guidePath;
    static bool SameTrace(const GuidePath& last, eng::Vec3 from, eng::Vec3 velocity,
                          eng::Vec3 gravity, float floorY, PourPath::Body body,
                          const std::vector<PourPath::Wall>& walls);
};

}  // namespace QVBaseCore
