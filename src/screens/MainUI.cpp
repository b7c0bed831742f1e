/*
 * Runs the screen shown during play: ball counters over the cups, steering by drag, tips, video
 * offers for extra balls and the dotted pour guide. Start subscribes to game events; the two view
 * events reset the tips, offers and drag for the new view. A click or the start of a drag begins
 * the drop, and further dragging steers the cup as long as the view the drag began in is still
 * current. LateUpdate runs the tip timers and then places the counters and guides from the
 * camera's current position.
 */
#include "screens/MainUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "audio/SoundsManger.h"
#include "core/EventManager.h"
#include "core/NotificationKey.h"
#include "data/UserInfoManager.h"
#include "data/multiweightLD.h"
#include "data/plusweightLD.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Language.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "gameplay/Ball.h"
#include "gameplay/BallManager.h"
#include "gameplay/CupBase.h"
#include "gameplay/CupBottom.h"
#include "gameplay/CupControl.h"
#include "gameplay/CupShoot.h"
#include "gameplay/CupTop.h"
#include "gameplay/LevelBottomBase.h"
#include "gameplay/LevelBottomCheck.h"
#include "gameplay/LevelManager.h"
#include "gameplay/LevelTopBase.h"
#include "gameplay/PourPath.h"
#include "gameplay/SceneManager.h"
#include "screens/ScreenRegistration.h"
#include "services/AdOverlay.h"
#include "services/AdSdkManager.h"
#include "services/AnalyticsSdkManager.h"
#include "services/BaseAdSdk.h"
#include "ui/UIManager.h"
#include "ui/Vector3Ext.h"

namespace QVBaseCore {
namespace {

// A null button gives a null text, so callers need only test the result.
eng::Text* FirstText(eng::Button* button) {
    return button ? button->gameObject()->GetComponentInChildren<eng::Text>() : nullptr;
}

// The lowest a counter's centre may sit: above the bottom banner strip, with room for the text.
constexpr float kLowestCounterY = -eng::Canvas::kReferenceHeight / 2 +
                                  AdOverlay::kBannerHeightShare * eng::Canvas::kReferenceHeight +
                                  70;

// A counter whose cup is off the screen is hidden: pinned to the screen's edge it sat on the
// counter of the cup in play (the count line's "0/50" hid the catch through the top phase).
void Place(eng::Text* text, const CupBase* cup, eng::Camera& camera, eng::Canvas& canvas) {
    if (!text || !cup || !cup->mBallCountPos) return;
    eng::Vec3 at = Vector3Ext::ToCanvasPos(cup->mBallCountPos->position(), camera, canvas);
    // Tested on the raw height, before the clamp below: clamped first, a cup far under the screen
    // would look as if it were on it and its counter would stay visible.
    const bool onScreen = std::abs(at.y) <= eng::Canvas::kReferenceHeight / 2;
    if (text->gameObject()->activeSelf() != onScreen) text->gameObject()->SetActive(onScreen);
    at.y = std::max(at.y, kLowestCounterY);
    // A cup steered to a limit may reach the screen's edge: its counter stays whole on screen.
    const float half = text->preferredWidth() / 2 + text->outlineWidth;
    // A text 200 wide with an outline of 4 has a half of 104, so its centre stays at least 104
    // inside either side. For a text wider than the screen, edge is not positive and x is left
    // alone, as std::clamp needs its low bound not to exceed its high one.
    const float edge = eng::Canvas::kReferenceWidth / 2 - half;
    if (edge > 0) at.x = std::clamp(at.x, -edge, edge);
    text->transform().SetLocalPosition(at);
}

// The counter of the balls still to come in the view in play (the shooting cup's on the top
// view, the carried cup's on the bottom view).
void PostBallCount(int count) {
    SceneManager* scene = SceneManager::Instance();
    // Sent as an event, so the counter text changes through the same observer as for any other
    // count change. Without a scene manager the carried cup's counter is the one told.
    EventManager::instance().PostNotification(scene && scene->CurrentIsTop
                                                  ? NotificationKey::OnBallShootCountChange
                                                  : NotificationKey::OnBallTopCountChange,
                                              count);
}

}  // namespace

// The operations the template binds to events, each under its own name.
BC_SCREEN(MainUI, OnPointClick, OnBeginDrag, OnDrag, OnEndDrag, OnSettingButtonEvent,
          OnRestartButtonEvent, OntTopViewButtonEvent, OnBottomViewButtonEvent)

void MainUI::Reflect(eng::FieldVisitor& v) {
    v.Field("mButton", mButton);
    v.Field("mNoticeView", mNoticeView);
    v.Field("mHand", mHand);
    v.Field("mLeftPos", mLeftPos);
    v.Field("mRightPos", mRightPos);
    v.Field("mTopViewBtn", mTopViewBtn);
    v.Field("mBottomViewBtn", mBottomViewBtn);
    v.Field("mSettingButton", mSettingButton);
    v.Field("mRestartButton", mRestartButton);
    v.Field("mShootBallLastCountText", mShootBallLastCountText);
    v.Field("mTopBallLastCountText", mTopBallLastCountText);
    v.Field("mBottomBallLastCountText", mBottomBallLastCountText);
    v.Field("mGuideImg", mGuideImg);
    v.Field("mLevelText", mLevelText);
    v.Field("mBottomTip", mBottomTip);
    v.Field("mPourGuide", mPourGuide);
    v.Field("mGateTip", mGateTip);
}

void MainUI::Start() {
    // Every observer is registered with this screen as its owner, which is how OnDestroy can
    // remove them all in one call. A count event without a number is taken as 0.
    EventManager& events = EventManager::instance();
    events.AddObserver(NotificationKey::OnTopViewShow, this,
                       [this](const EventPayload&) { OntopViewShow(); });
    events.AddObserver(NotificationKey::OnBottomViewShow, this,
                       [this](const EventPayload&) { OnBottonViewShow(); });
    events.AddObserver(NotificationKey::OnBallShootCountChange, this,
                       [this](const EventPayload& n) { OnShooBallCountChange(n.value_or(0)); });
    events.AddObserver(NotificationKey::OnBallTopCountChange, this,
                       [this](const EventPayload& n) { OnTopBallCountChange(n.value_or(0)); });
    events.AddObserver(NotificationKey::OnBallThrowEvent, this,
                       [this](const EventPayload& n) { OnBottomBallCountChange(n.value_or(0)); });
    // A phase's end ends the view a held drag began in.
    events.AddObserver(NotificationKey::OnTopAllBallCollected, this,
                       [this](const EventPayload&) { EndViewOfDrag(); });
    events.AddObserver(NotificationKey::OnBottomAllBallCollected, this,
                       [this](const EventPayload&) { EndViewOfDrag(); });
    SetVisible(mGuideImg ? mGuideImg->gameObject() : nullptr, false);
    ShowBottomTip(false);
    if (mPourGuide) mPourGuide->gameObject().SetActive(false);
    SetVisible(mGateTip.Get(), false);
}

void MainUI::OnDestroy() {
    // The observers hold a bare pointer to this screen; left registered, the next event would call
    // into a destroyed object.
    EventManager::instance().RemoveAllObserver(this);
    UIBase::OnDestroy();
}

void MainUI::OnOpen(UIType type, std::any userdata) {
    UIBase::OnOpen(type, std::move(userdata));
    SetVisible(mTopViewBtn.Get(), false);
    SetVisible(mBottomViewBtn.Get(), false);
    // Picks the bonus and writes it on the button; the roll that follows plays over that label and
    // ends on the same number.
    ShowNoticeView(true, true);
    DoTopButtonAnimation();
}

void MainUI::Close() {
    UIBase::Close();
}

void MainUI::SetVisible(eng::Button* button, bool visible) {
    if (button) button->gameObject()->SetActive(visible);
}

void MainUI::SetVisible(eng::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

// Shows or hides what a view offers before its drop. On the top view, levels up to 2 get the
// swinging hand and its tip, later ones the extra-balls button; settings show while waiting and
// restart once that is over. The bottom view has only its multiplier button and leaves settings
// and restart as they are.
void MainUI::ShowNoticeView(bool isTopView, bool isShow) {
    if (isTopView) {
        if (UserInfoManager::instance().CurrentLevel() > 2) {
            SetVisible(mNoticeView.Get(), false);
            if (isShow) {
                // A number is picked only on showing. Hiding leaves _topCount as it was, and the
                // video's reward reads it later.
                _topCount = plusweightLD::instance().GetRandomModel()._value();
                if (eng::Text* t = FirstText(mTopViewBtn.Get()))
                    t->text = fmt::format("+ {0}", _topCount);
            }
            SetVisible(mTopViewBtn.Get(), isShow);
        } else {
            if (isShow)
                BeginAnimation();
            else
                EndAniamtion();
            SetVisible(mTopViewBtn.Get(), false);
        }
        SetVisible(mBottomViewBtn.Get(), false);
        SetVisible(mSettingButton.Get(), isShow);
        SetVisible(mRestartButton.Get(), !isShow);
        return;
    }
    if (isShow) {
        _bottomCount = multiweightLD::instance().GetRandomModel()._value();
        if (eng::Text* t = FirstText(mBottomViewBtn.Get()))
            t->text = fmt::format("X {0}", _bottomCount);
    }
    SetVisible(mBottomViewBtn.Get(), isShow);
    SetVisible(mTopViewBtn.Get(), false);
}

const char* MainUI::TipText(int level) {
    return eng::Tr(level <= 1 ? kFirstTip : kSecondTip);
}

// Levels 1 and 2 have a tip each; from level 3 on the text is empty, which ShowBottomTip takes as
// nothing to show.
const char* MainUI::BottomTipText(int level) {
    return level <= 1 ? eng::Tr(kBottomFirstTip) : level == 2 ? eng::Tr(kBottomSecondTip) : "";
}

void MainUI::QueueGateTips(const eng::Component* view) {
    // A new view's lines replace what is left of the last one's.
    _gateTips.clear();
    _gateTipLeft = 0;
    SetVisible(mGateTip.Get(), false);
    // A null view just clears the queue and hides the line.
    if (!view) return;
    for (GateTips::Kind kind : GateTips::Unseen(*view->gameObject())) _gateTips.push_back(kind);
    // With no line up, a step of 0 seconds brings up the first one at once instead of a frame
    // later.
    AdvanceGateTips(0);
}

// Times the line that is up and brings on the next. _gateTipLeft above 0 means a line is showing.
// With 0.010 s left, a frame of 0.016 s takes it below 0: the line is hidden and, if another
// waits, that one appears in the same call. Without a tip object nothing is taken from the queue
// or marked as seen.
void MainUI::AdvanceGateTips(float seconds) {
    eng::GameObject* tip = mGateTip.Get();
    if (!tip) return;
    if (_gateTipLeft > 0) {
        _gateTipLeft -= seconds;
        if (_gateTipLeft > 0) return;
        tip->SetActive(false);
    }
    if (_gateTips.empty()) return;
    if (auto* text = tip->GetComponentInChildren<eng::Text>())
        text->text = eng::Tr(GateTips::Line(_gateTips.front()));
    GateTips::MarkSeen(_gateTips.front());
    _gateTips.pop_front();
    _gateTipLeft = kGateTipSeconds;
    tip->SetActive(true);
}

void MainUI::ShowBottomTip(bool show) {
    eng::Text* tip = mBottomTip.Get();
    if (!tip) return;
    const char* text = BottomTipText(UserInfoManager::instance().CurrentLevel());
    tip->text = text;
    // Only the wish is kept here. RefreshBottomTip decides each frame whether the tip can show, so
    // it comes up by itself when the last gate line ends.
    _bottomTipWanted = show && *text;
    RefreshBottomTip();
}

void MainUI::RefreshBottomTip() {
    // The tip shares the top band with the gate lines, which come first.
    eng::Text* tip = mBottomTip.Get();
    // The text's parent is switched rather than the text, so everything under that parent appears
    // and disappears with the tip.
    eng::GameObject* pill = tip ? tip->gameObject()->parent() : nullptr;
    if (!pill) return;
    const bool show = _bottomTipWanted && !(mGateTip && mGateTip->activeSelf());
    if (pill->activeSelf() != show) pill->SetActive(show);
}

void MainUI::BeginAnimation() {
    SetVisible(mNoticeView.Get(), true);
    if (eng::Text* tip = mNoticeView ? mNoticeView->GetComponentInChildren<eng::Text>() : nullptr)
        tip->text = TipText(UserInfoManager::instance().CurrentLevel());
    // This can run again while the hand is swinging, as opening the screen and the top view's
    // event both lead here. Without the kill two tweens would move the same hand.
    if (_tweener) _tweener->Kill();
    _tweener.reset();
    eng::Transform* hand = mHand.Get();
    if (!hand || !mLeftPos || !mRightPos) return;
    eng::Vec3 p = hand->localPosition();
    // The hand starts at the right marker and swings to the left one and back without end. The
    // markers' local x is used as the hand's local x, so the ends match only while all three have
    // a common parent frame.
    p.x = mRightPos->localPosition().x;
    hand->SetLocalPosition(p);
    _tweener = eng::Tweens::LocalMoveX(*hand, mLeftPos->localPosition().x, kHandSwingSeconds);
    _tweener->SetEase(eng::Ease::Linear).SetLoops(-1, eng::LoopType::Yoyo);
}

void MainUI::EndAniamtion() {
    if (_tweener) _tweener->Kill();
    _tweener.reset();
    SetVisible(mNoticeView.Get(), false);
}

// Flickers random numbers on a button's label and then settles on *final. That value is read when
// the roll completes, so final must outlive the roll; callers pass members of this screen. The
// format is kept as a bare pointer too, and callers pass literals.
void MainUI::RollLabel(eng::Button* button, int lo, int hi, const char* format, int* final) {
    // Held as a Ref, so a button destroyed during the roll gives no text and nothing is written.
    eng::Ref<eng::Button> target(button);
    auto show = [target, format](int n) {
        if (eng::Text* t = FirstText(target.Get())) t->text = fmt::format(fmt::runtime(format), n);
    };
    auto rolled = std::make_shared<int>(0);
    auto draw = [show, rolled, lo, hi](int upTo) {
        // Catches up to upTo draws in total, however many frames that took. A slow frame makes
        // several draws at once, so a completed roll takes kRollSteps numbers from the shared
        // generator at any frame rate.
        for (; *rolled < upTo; ++*rolled) show(eng::Engine::Current().random().Range(lo, hi + 1));
    };
    eng::TweenPtr roll = eng::Tweens::Value(this, 0, 1, kRollStepSeconds, [](float) {});
    // The tween owns this callback; a strong pointer inside it would make the tween keep itself
    // alive.
    std::weak_ptr<eng::Tween> weak = roll;
    // With steps of 0.05 s, an elapsed 0.12 s gives 2 draws, and 0.149999 s already gives 3 thanks
    // to the small slack. The cap leaves the last draw to OnComplete, just before the final
    // number.
    roll->SetLoops(kRollSteps, eng::LoopType::Restart)
        .OnUpdate([weak, draw] {
            // A cycle has ended each time the elapsed time passes a multiple of the step.
            if (auto t = weak.lock())
                draw(std::min(kRollSteps - 1,
                              static_cast<int>(t->elapsed() / kRollStepSeconds + 1e-4f)));
        })
        .OnComplete([draw, show, final] {
            draw(kRollSteps);
            show(*final);
        });
}

void MainUI::DoTopButtonAnimation() {
    // The button appears from level 3 on, but its number rolls only from level 4.
    if (UserInfoManager::instance().CurrentLevel() < 4) return;
    RollLabel(mTopViewBtn.Get(), 3, 9, "+ {0}", &_topCount);
}

void MainUI::DoBottomButtonAnimation() {
    RollLabel(mBottomViewBtn.Get(), 2, 9, "x {0}", &_bottomCount);
}

void MainUI::OntopViewShow() {
    EndViewOfDrag();
    ShowBottomTip(false);
    SceneManager* scene = SceneManager::Instance();
    CupControl* cups = scene ? scene->mCup.Get() : nullptr;
    // Reads the level item in place now, so it has to be set before the event is sent; otherwise
    // the queue is only cleared.
    QueueGateTips(cups ? cups->mLevelTopItem.Get() : nullptr);
    ShowNoticeView(true, true);
    SetVisible(mGuideImg ? mGuideImg->gameObject() : nullptr, false);
    if (eng::Text* t = mLevelText.Get())
        t->text = fmt::format(fmt::runtime(eng::Tr("Level {0}")),
                              UserInfoManager::instance().CurrentLevel());
}

void MainUI::OnBottonViewShow() {
    EndViewOfDrag();
    // Each bottom view starts with its pour still to come. Left set from the last view, this would
    // keep the pour guide hidden until balls were pouring again.
    _pourSeen = false;
    ShowBottomTip(true);
    SceneManager* scene = SceneManager::Instance();
    CupControl* cups = scene ? scene->mCup.Get() : nullptr;
    QueueGateTips(cups ? cups->mLevelBottomItem.Get() : nullptr);
    ShowNoticeView(false, true);
    DoBottomButtonAnimation();
    SetVisible(mGuideImg ? mGuideImg->gameObject() : nullptr, false);
}

void MainUI::OnShooBallCountChange(int count) {
    if (eng::Text* t = mShootBallLastCountText.Get()) t->text = fmt::format("{0}", count);
}

void MainUI::OnTopBallCountChange(int count) {
    if (eng::Text* t = mTopBallLastCountText.Get()) t->text = fmt::format("{0}", count);
}

void MainUI::OnBottomBallCountChange(int count) {
    if (eng::Text* t = mBottomBallLastCountText.Get()) t->text = fmt::format("{0}/50", count);
    // The old count is kept aside because OnJarCount compares the two, while _jarCount already
    // holds the new one.
    const int last = _jarCount;
    _jarCount = count;
    OnJarCount(last, count);
}

void MainUI::OnJarCount(int last, int count) {
    // A new level starts again from 0; only a count that climbs pops or sounds.
    if (count <= last) return;
    // Integer division finds a crossed multiple. With kPopEvery at 10, going from 9 to 10 pops, 10
    // to 14 does not, and 8 to 21 pops once.
    if (count / kPopEvery > last / kPopEvery) PopCounter();
    const LevelManager* level = LevelManager::Instance();
    SoundsManger* sounds = SoundsManger::Instance();
    // The pop above needs neither of these, so it still plays when one is missing.
    if (!level || !sounds) return;
    // As the star bar lights a star: when the count is its score exactly.
    const int thresholds[] = {level->mOneStarScore, level->mTwoStarScore, level->mThreeStarScore};
    for (int i = 0; i < 3; ++i)
        if (count == thresholds[i]) sounds->PlayStar(i);
}

void MainUI::PopCounter() {
    eng::Text* counter = mBottomBallLastCountText.Get();
    if (!counter) return;
    // The font size swells rather than the transform's scale: text is drawn at its font size.
    // A pop still under way gives way to the new one, from the counter's own size.
    if (_pop) _pop->Kill();
    // Taken once, at the first pop, while the text has its resting size. Read again during a later
    // pop it could be a swollen size, and the counter would grow from pop to pop.
    if (_counterSize <= 0) _counterSize = counter->fontSize;
    counter->fontSize = _counterSize;
    eng::Ref<eng::Text> target(counter);
    const float base = _counterSize;
    _pop = eng::Tweens::Value(counter, 0, 1, kPopSeconds, [target, base](float v) {
        // Rounds the swell to fixed steps. With 4 steps and a scale of 1.2, v = 0.4 becomes 0.5
        // and a size of 60 is drawn at 66.
        const float step = std::round(v * kPopSteps) / kPopSteps;
        if (eng::Text* t = target.Get()) t->fontSize = base * (1 + (kPopScale - 1) * step);
    });
    // One loop up and one back, so the pop ends at the resting size.
    _pop->SetLoops(2, eng::LoopType::Yoyo);
}

eng::Vec3 MainUI::PointerPosition() {
    eng::Input* input = eng::Input::Current();
    return input ? eng::Vec3{input->pointerX(), input->pointerY(), 0} : eng::Vec3{};
}

void MainUI::StartDrop() {
    SceneManager* scene = SceneManager::Instance();
    // Clicks and drag starts both come here; a call during a drop does nothing, so the event below
    // is not logged again for it.
    if (!scene || scene->isOnDrop) return;
    scene->BeginDrop();
    if (!scene->CurrentIsTop) ShowBottomTip(false);
    // The top view's branch is used in both views, since it hides both offer buttons and the hand
    // and shows the restart button.
    ShowNoticeView(true, false);
    AnalyticsSdkManager::instance().LogEvent(
        "Main_StartGame",
        {{"level_id", std::to_string(UserInfoManager::instance().CurrentLevel())}});
}

void MainUI::OnPointClick(eng::PointerEventData&) {
    StartDrop();
}

void MainUI::OnBeginDrag(eng::PointerEventData&) {
    // The starting point and view are noted first, so the first OnDrag measures its movement from
    // here.
    _lastTouchPos = PointerPosition();
    _dragView = _viewSerial;
    StartDrop();
}

// A drag steers only in the view it began in, and not while the rank or failure screen is open.
// Without a UI manager neither counts as open.
bool MainUI::DragSteers() const {
    if (_dragView != _viewSerial) return false;
    UIManager* ui = UIManager::Instance();
    return !ui || !(ui->IsOpen(UIType::RankUI) || ui->IsOpen(UIType::FailureUI));
}

void MainUI::OnDrag(eng::PointerEventData&) {
    const eng::Vec3 now = PointerPosition();
    SceneManager* scene = SceneManager::Instance();
    if (CupControl* cups = scene ? scene->mCup.Get() : nullptr; cups && DragSteers())
        cups->CupMoveAniamtion(now.x - _lastTouchPos.x);
    // Updated even when the drag does not steer. If the pointer goes from 100 to 160 under an open
    // rank screen and then to 165 after it closes, the cup is moved by 5 and not by 65.
    _lastTouchPos = now;
}

void MainUI::OnEndDrag(eng::PointerEventData& e) {
    // Applies the movement since the last drag event before the drag is let go.
    OnDrag(e);
    _dragView = -1;
}

void MainUI::OnSettingButtonEvent() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowUI(UIType::SettingUI);
    AnalyticsSdkManager::instance().LogEvent("Main_BtnClick_Setting", {});
}

void MainUI::OnRestartButtonEvent() {
    UIManager* ui = UIManager::Instance();
    // The restart is ignored while the star screen is up.
    if (UICache* star = ui ? ui->GetUI(UIType::ShowStarUI) : nullptr)
        if (UIBase* show = star->UI(); show && show->isActiveAndEnabled()) return;
    if (IFloatingLabels* labels = ui ? ui->TextUI() : nullptr) labels->ClearAll();
    SceneManager* scene = SceneManager::Instance();
    if (!scene) return;
    // The view in play is named before the level end destroys it.
    CupControl* cups = scene->mCup.Get();
    const eng::Component* view = nullptr;
    if (cups) {
        if (scene->CurrentIsTop)
            view = cups->mLevelTopItem.Get();
        else
            view = cups->mLevelBottomItem.Get();
    }
    const std::string areaname = view ? view->gameObject()->name() : std::string();
    scene->OnGameEnd();
    AnalyticsSdkManager::instance().LogEvent("Game_BtnClick_Reset", {{"areaname", areaname}});
    DoTopButtonAnimation();
}

// Plays a rewarded video for an offer and runs reward if it was earned. The button is disabled in
// the meantime, so a second press cannot start another video. The callbacks may come after this
// screen is gone, hence the Refs: reward uses a bare pointer to the screen and runs only while
// self still resolves.
void MainUI::OfferVideo(eng::Button* button, bool isTopView, const std::function<void()>& reward) {
    if (!button) return;
    button->SetEnabled(false);
    eng::Ref<MainUI> self(this);
    eng::Ref<eng::Button> offer(button);
    // Whatever the video's outcome, the offer is over for this view.
    auto giveBack = [self, offer, isTopView] {
        if (eng::Button* b = offer.Get()) b->SetEnabled(true);
        if (MainUI* ui = self.Get()) ui->ShowNoticeView(isTopView, false);
    };
    // A video that was there but failed to play took the offer away without a word; the
    // service itself tells of one that isn't there.
    auto unavailable = std::make_shared<bool>(false);
    // The flag is shared because two callbacks that outlive this call must see the same value.
    // Once the first has set it, the failure callback shows no notice of its own.
    AdSdkManager::instance()->ShowRewardedVideo(
        [giveBack, unavailable] {
            *unavailable = true;
            giveBack();
        },
        {},
        [giveBack, unavailable] {
            if (UIManager* ui = UIManager::Instance(); ui && !*unavailable)
                ui->ShowNotice(eng::Tr(kVideoFailedNotice));
            giveBack();
        },
        [self, giveBack, reward](bool rewarded) {
            // The reward comes first, while the offer and its number are still in place; giveBack
            // then enables the button again and hides it.
            if (rewarded && self.Get()) reward();
            giveBack();
        });
}

void MainUI::OntTopViewButtonEvent() {
    OfferVideo(mTopViewBtn.Get(), true, [this] {
        AnalyticsSdkManager::instance().LogEvent("Main_BtnClick_AD_BallPlus",
                                                 {{"plus_count", std::to_string(_topCount)}});
        SceneManager* scene = SceneManager::Instance();
        CupControl* cups = scene ? scene->mCup.Get() : nullptr;
        LevelTopBase* top = cups ? cups->mLevelTopItem.Get() : nullptr;
        if (CupShoot* shoot = top ? top->mShootCup.Get() : nullptr) {
            // With 20 balls to shoot and a bonus of 5 the cup now holds 25, and the counter is
            // told the new total.
            shoot->ShootCount += _topCount;
            PostBallCount(shoot->ShootCount);
        }
    });
}

void MainUI::OnBottomViewButtonEvent() {
    OfferVideo(mBottomViewBtn.Get(), false, [this] {
        AnalyticsSdkManager::instance().LogEvent("Main_BtnClick_AD_BallMulti",
                                                 {{"multi_count", std::to_string(_bottomCount)}});
        if (BallManager* balls = BallManager::Instance()) {
            // Multiplies the whole total: 40 balls with a bonus of 3 become 120.
            balls->mCurrentTotalBall *= _bottomCount;
            PostBallCount(balls->mCurrentTotalBall);
        }
    });
}

void MainUI::FixedUpdate() {
    SceneManager* scene = SceneManager::Instance();
    if (!scene) return;
    // While the move animation runs the area takes no pointer hits, so a press on it cannot start
    // a drop between views.
    if (eng::Image* area = mButton.Get()) area->raycastTarget = !scene->isOnMoveAnimation;
}

void MainUI::LateUpdate() {
    // Once the camera has moved this frame: placed before it, the counters trailed their cups
    // through every camera slide.
    AdvanceGateTips(eng::Engine::Current().time().deltaTime);
    // Runs after the gate lines have advanced, so the bottom tip gives way or returns in the same
    // frame.
    RefreshBottomTip();
    SceneManager* scene = SceneManager::Instance();
    if (!scene) return;
    CupControl* cups = scene->mCup.Get();
    UIManager* ui = UIManager::Instance();
    eng::Camera* camera = eng::Camera::main();
    eng::Canvas* canvas = ui ? ui->mCanvas.Get() : nullptr;
    if (!cups || !camera || !canvas) return;
    const LevelTopBase* top = cups->mLevelTopItem.Get();
    // Placement stops at the first missing piece: without a top view item the bottom counter and
    // both guides keep their last positions too.
    if (!top) return;
    Place(mShootBallLastCountText.Get(), top->mShootCup.Get(), *camera, *canvas);
    Place(mTopBallLastCountText.Get(), top->mTopCup.Get(), *camera, *canvas);
    const LevelBottomBase* bottom = cups->mLevelBottomItem.Get();
    if (!bottom) return;
    Place(mBottomBallLastCountText.Get(), bottom->mBottomCup.Get(), *camera, *canvas);
    PlacePourGuide(*camera, *canvas);
    const CupBase* cup = cups->mCurrentCup.Get();
    if (eng::Image* guide = mGuideImg.Get(); guide && cup && cup->mGuidePos)
        guide->transform().SetLocalPosition(
            Vector3Ext::ToCanvasPos(cup->mGuidePos->position(), *camera, *canvas));
}

namespace {

// The poured ball as the guide's path needs it: the template ball's collider radius and drag.
PourPath::Body PouredBody(const BallManager* balls) {
    PourPath::Body body;
    const Ball* ball = balls ? balls->mDefaultBall.Get() : nullptr;
    // Without a template ball the path uses the body's default values.
    if (!ball) return body;
    const eng::GameObject& go = *ball->gameObject();
    // The collider's radius is in local units: 0.5 at a world scale of 0.4 is 0.2. The absolute
    // value keeps a mirrored object's radius positive.
    if (const auto* circle = go.GetComponent<eng::CircleCollider>())
        body.radius = circle->radius * std::abs(go.transform().lossyScale().x);
    if (const auto* rb = go.GetComponent<eng::Rigidbody>()) body.drag = rb->drag;
    return body;
}

bool SameWalls(const std::vector<PourPath::Wall>& a, const std::vector<PourPath::Wall>& b) {
    // This form of std::equal also compares the lengths, so a wall added or removed counts as a
    // change. The same walls in another order do too.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const PourPath::Wall& x, const PourPath::Wall& y) {
                          return x.a == y.a && x.b == y.b && x.radius == y.radius &&
                                 x.rolls == y.rolls;
                      });
}

}  // namespace

// Whether `last` was traced from exactly these inputs (the same path would come out).
bool MainUI::SameTrace(const GuidePath& last, eng::Vec3 from, eng::Vec3 velocity, eng::Vec3 gravity,
                       float floorY, PourPath::Body body,
                       const std::vector<PourPath::Wall>& walls) {
    // Exact comparison is intended: the slightest change in an input means a new trace, and
    // unchanged inputs compare equal.
    return last.from == from && last.velocity == velocity && last.gravity == gravity &&
           last.floorY == floorY && last.body.radius == body.radius &&
           last.body.drag == body.drag && SameWalls(last.walls, walls);
}

// Shows the dotted path of the pour and keeps it current. It first decides whether the guide is
// visible, then traces the path again only if something it depends on has changed, and finally
// puts the dots on the canvas.
void MainUI::PlacePourGuide(eng::Camera& camera, eng::Canvas& canvas) {
    eng::Transform* guide = mPourGuide.Get();
    if (!guide) return;
    SceneManager* scene = SceneManager::Instance();
    CupControl* cups = scene ? scene->mCup.Get() : nullptr;
    const BallManager* balls = BallManager::Instance();
    const bool bottomView = scene && !scene->CurrentIsTop;
    const bool pouring = balls && balls->isOnShoot;
    // Remembers that the pour has begun, which tells the wait before it from the time after it;
    // isOnShoot is false in both.
    if (bottomView && pouring) _pourSeen = true;
    const CupBase* cup = cups ? cups->mCurrentCup.Get() : nullptr;
    LevelBottomBase* bottom = cups ? cups->mLevelBottomItem.Get() : nullptr;
    const LevelBottomCheck* line = bottom ? bottom->mCheck.Get() : nullptr;
    // From the carried cup's arrival until its pour is over.
    UIManager* ui = UIManager::Instance();
    // Before the pour _pourSeen is false and the guide shows; during it both flags are true and it
    // still shows; afterwards only _pourSeen is true and it goes.
    const bool show = bottomView && !scene->isOnMoveAnimation && cup && line &&
                      !(_pourSeen && !pouring) && !(ui && ui->IsOpen(UIType::RankUI));
    if (guide->gameObject().activeSelf() != show) guide->gameObject().SetActive(show);
    if (!show) return;
    // Where the balls will leave the cup once it is tipped where it is heading, then their way
    // down through the view's walls and slopes to the count line, one dot at each of even
    // steps along it.
    const eng::Vec3 from = CupControl::PourPoint(*cup, cups->TargetX());
    const float lineY = line->transform().position().y;
    const eng::Vec3 v = balls ? balls->mShootVelocity : eng::Vec3{};
    const eng::PhysicsWorld* world = eng::PhysicsWorld::Current();
    const eng::Vec3 g = world ? world->gravity() : eng::Vec3{0, -9.81f, 0};
    std::vector<PourPath::Wall> walls = PourPath::Walls(*bottom->gameObject());
    const PourPath::Body body = PouredBody(balls);
    eng::GameObject& dots = guide->gameObject();
    const size_t n = dots.childCount();
    GuidePath& last = _guidePath;
    // Tracing through the walls is the costly part, so the world positions of the dots are kept
    // and reused. A changed number of dots also forces a new trace, because they are spaced by
    // their count.
    if (!last.valid || !SameTrace(last, from, v, g, lineY, body, walls) || last.dots.size() != n) {
        const std::vector<eng::Vec3> path = PourPath::Trace(from, v, g, lineY, walls, body);
        last.dots.resize(n);
        // Five dots sit at 0, 0.25, 0.5, 0.75 and 1 of the path. The max keeps a single dot from
        // dividing by zero and puts it at the start.
        for (size_t i = 0; i < n; ++i)
            last.dots[i] = PourPath::At(
                path, static_cast<float>(i) / static_cast<float>(std::max<size_t>(1, n - 1)));
        last.from = from;
        last.velocity = v;
        last.gravity = g;
        last.floorY = lineY;
        last.body = body;
        // Moved only now that the trace has used the walls; nothing after this reads them.
        last.walls = std::move(walls);
        last.valid = true;
    }
    // Done every frame even for a kept path, because the dots' canvas positions depend on the
    // camera as well.
    for (size_t i = 0; i < n; ++i)
        dots.child(i)->transform().SetLocalPosition(
            Vector3Ext::ToCanvasPos(last.dots[i], camera, canvas));
}

void MainUI::ShowGuide() {
    // Only switches the image on. LateUpdate keeps it at the current cup's guide position, and the
    // next view event hides it again.
    if (eng::Image* guide = mGuideImg.Get()) guide->gameObject()->SetActive(true);
}

}  // namespace QVBaseCore
