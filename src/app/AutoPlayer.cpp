#include "app/AutoPlayer.h"

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/CupBase.h"
#include "gameplay/CupControl.h"
#include "gameplay/LevelManager.h"
#include "gameplay/SceneManager.h"
#include "gameplay/StratagemDecrease.h"
#include "gameplay/StratagemMove.h"
#include "gameplay/StratagemMulti.h"
#include "screens/FailureUI.h"
#include "screens/MainUI.h"
#include "screens/RankUI.h"
#include "ui/UIManager.h"

namespace QVBaseCore {
namespace {

// Like a player, it takes a moment to react when a view is ready and aims only roughly: both
// are drawn from the seeded random generator, so seeds give different but repeatable plays.
constexpr float kMinReaction = 0.2f, kMaxReaction = 1.0f;
constexpr float kAimError = 0.25f;  // world units either side

// A snapshot of one gate in world space, with x at its centre.
struct Gate {
    float x, y, halfWidth;
    int number;
    bool takesBalls;
};

void Collect(const eng::GameObject& go, std::vector<Gate>& out) {
    if (!go.activeInHierarchy()) return;
    if (auto* gate = go.GetComponent<StratagemBase>()) {
        const bool multiplies = dynamic_cast<StratagemMulti*>(gate) != nullptr;
        auto* move = dynamic_cast<StratagemMove*>(gate);
        const bool takes = dynamic_cast<StratagemDecrease*>(gate) != nullptr;
        if (multiplies || move || takes) {
            const eng::Vec3 p = go.transform().position();
            float x = p.x;
            // A sliding gate is met, on average, in the middle of its slide.
            if (move && move->mLeftMaxPos && move->mRightMaxPos)
                x = (move->mLeftMaxPos->position().x + move->mRightMaxPos->position().x) / 2;
            const auto* box = go.GetComponent<eng::BoxCollider>();
            const float half =
                box ? box->size.x * std::abs(go.transform().lossyScale().x) / 2 : 0.5f;
            out.push_back({x, p.y, half, gate->mDestination, takes});
        }
    }
    for (size_t i = 0; i < go.childCount(); ++i) Collect(*go.child(i), out);
}

}  // namespace

float AutoPlayer::AimFor(const CupBase& cup, const eng::GameObject& view) {
    const float cupX = cup.transform().position().x;
    if (!cup.mBallCreatPos) return cupX;
    // The tip turns the cup a quarter turn to the left, which carries its pour marker from
    // (x, y) to (-y, x) in the cup's space.
    const float pourOffset = CupControl::PourOffset(cup);
    std::vector<Gate> gates;
    Collect(view, gates);
    const Gate* best = nullptr;
    for (const Gate& g : gates) {
        if (g.takesBalls) continue;
        bool covered = false;
        for (const Gate& d : gates)
            covered |= d.takesBalls && d.y > g.y && std::abs(d.x - g.x) < d.halfWidth;
        if (covered) continue;
        if (!best || g.number > best->number || (g.number == best->number && g.y > best->y))
            best = &g;
    }
    return best ? best->x - pourOffset : cupX;
}

// `out` is written only when the result is true.
bool AutoPlayer::ButtonPoint(const eng::Button& button, eng::Vec3& out) {
    if (!button.IsInteractable()) return false;
    const auto* rect = button.gameObject()->GetComponent<eng::RectTransform>();
    auto* canvas = eng::Canvas::Find(button.gameObject());
    eng::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    if (!rect || !root) return false;
    // A screen still sliding in moves its buttons: wait until they are at rest.
    for (eng::GameObject* o = button.gameObject(); o; o = o->parent())
        if (auto* screen = o->GetComponent<UIBase>();
            screen && screen->tweener && screen->tweener->IsActive())
            return false;
    const eng::Vec3 local = rect->LocalToAncestor(rect->rect().center(), root->gameObject());
    out = eng::EventSystem::CanvasToScreen(local);
    return true;
}

void AutoPlayer::Tap(eng::Vec3 at) {
    eng::Input& input = *eng::Input::Current();
    input.Push({eng::PointerEvent::Type::Down, at.x, at.y});
    input.Push({eng::PointerEvent::Type::Up, at.x, at.y});
    _wait = kRetryFrames;
}

void AutoPlayer::Drag(eng::Vec3 from, float dx) {
    eng::Input& input = *eng::Input::Current();
    // The drag begins past the threshold; the begin-drag takes the pointer position there, so
    // the cup moves by what comes after it. The finger then rests until the cup has slid
    // there: every drag event restarts the slide from where the cup is.
    const float start = from.x + (dx < 0 ? kDragStart : -kDragStart);
    input.Push({eng::PointerEvent::Type::Down, from.x, from.y});
    input.Push({eng::PointerEvent::Type::Move, start, from.y});
    _gesture.push_back({1, {eng::PointerEvent::Type::Move, start + dx, from.y}});
    _gesture.push_back({kLiftFrames, {eng::PointerEvent::Type::Up, start + dx, from.y}});
    _wait = kRetryFrames;
}

bool AutoPlayer::PressButtons() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return false;
    eng::Vec3 at;
    if (UICache* r = ui->GetUI(UIType::FailureUI); r && r->isActive)
        if (auto* failure = dynamic_cast<FailureUI*>(r->UI()))
            if (eng::Button* again = failure->mAgain.Get(); again && ButtonPoint(*again, at)) {
                Tap(at);
                ++_presses;
                return true;
            }
    if (UICache* r = ui->GetUI(UIType::RankUI); r && r->isActive)
        if (auto* rank = dynamic_cast<RankUI*>(r->UI()))
            if (eng::Button* next = rank->mNext.Get(); next && ButtonPoint(*next, at)) {
                Tap(at);
                ++_presses;
                return true;
            }
    return false;
}

bool AutoPlayer::TakeOffer(bool top) {
    UIManager* ui = UIManager::Instance();
    UICache* record = ui ? ui->GetUI(UIType::MainUI) : nullptr;
    auto* main = record ? dynamic_cast<MainUI*>(record->UI()) : nullptr;
    eng::Button* offer =
        main ? (top ? main->mTopViewBtn.Get() : main->mBottomViewBtn.Get()) : nullptr;
    eng::Vec3 at;
    if (!offer || !ButtonPoint(*offer, at)) return false;
    Tap(at);
    ++_presses;
    return true;
}

void AutoPlayer::Update() {
    if (!_gesture.empty()) {
        if (--_gesture.front().first <= 0) {
            if (eng::Input* input = eng::Input::Current()) input->Push(_gesture.front().second);
            _gesture.pop_front();
        }
        return;
    }
    if (_wait > 0) {
        --_wait;
        return;
    }
    // Frozen: an advertisement is on screen, which closes by itself.
    if (eng::Engine::Current().time().timeScale == 0) return;
    if (!eng::Input::Current() || PressButtons()) return;
    SceneManager* scene = SceneManager::Instance();
    if (!scene || !scene->isLevelReady() || scene->isOnDrop || scene->isOnMoveAnimation) return;
    UIManager* ui = UIManager::Instance();
    UICache* mainRecord = ui ? ui->GetUI(UIType::MainUI) : nullptr;
    auto* main = mainRecord ? dynamic_cast<MainUI*>(mainRecord->UI()) : nullptr;
    eng::Image* area = main ? main->mButton.Get() : nullptr;
    if (!area || !area->raycastTarget || !area->isActiveAndEnabled()) return;
    // A screen over the play area (settings, failure, star show, rank) is dealt with first.
    for (UIType over : {UIType::ShowStarUI, UIType::RankUI, UIType::FailureUI, UIType::SettingUI})
        if (ui->IsOpen(over)) return;
    CupControl* carrier = scene->mCup.Get();
    CupBase* cup = carrier ? carrier->mCurrentCup.Get() : nullptr;
    const float now = static_cast<float>(eng::Engine::Current().time().time);
    eng::Random& random = eng::Engine::Current().random();
    if (cup && _ready.Get() != cup) {
        _ready = eng::Ref<CupBase>(cup);
        _dropAt = now + random.Range(kMinReaction, kMaxReaction);
        _wantsOffer = random.Range(0.0f, 1.0f) < kOfferShare;
    }
    if (now < _dropAt) return;
    // Once per view: whether the offer was shown or not, the drop comes next.
    if (_wantsOffer) {
        _wantsOffer = false;
        if (TakeOffer(scene->CurrentIsTop)) return;
    }
    const eng::GameObject* view =
        scene->CurrentIsTop ? scene->PlacedTopView() : scene->PlacedBottomView();
    const LevelManager* levels = LevelManager::Instance();
    ++_drops;
    if (steer && cup && view && levels) {
        const float aim = AimFor(*cup, *view) + random.Range(-kAimError, kAimError);
        const float dx = (aim - cup->transform().position().x) * levels->mMovePercent;
        Drag({kPlayAreaPoint.x - dx / 2, kPlayAreaPoint.y, 0}, dx);
    } else {
        Tap(kPlayAreaPoint);
    }
}

}  // namespace QVBaseCore
