#include "app/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "app/host/GamePause.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Engine.h"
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

// The input's width in pixels, and the margin a finger keeps from its edges.
constexpr float kInputWidth = 540, kEdge = 20;

struct Gate {
    float x, y, halfWidth;
    int number;
    bool takesBalls;
};

void Collect(const eng::GameObject& go, std::vector<Gate>& out, bool whereNow) {
    if (!go.activeInHierarchy()) return;
    if (auto* gate = go.GetComponent<StratagemBase>()) {
        const bool multiplies = dynamic_cast<StratagemMulti*>(gate) != nullptr;
        auto* move = dynamic_cast<StratagemMove*>(gate);
        const bool takes = dynamic_cast<StratagemDecrease*>(gate) != nullptr;
        if (multiplies || move || takes) {
            const eng::Vec3 p = go.transform().position();
            float x = p.x;
            // A sliding gate is met, on average, in the middle of its slide.
            if (move && !whereNow && move->mLeftMaxPos && move->mRightMaxPos)
                x = (move->mLeftMaxPos->position().x + move->mRightMaxPos->position().x) / 2;
            const auto* box = go.GetComponent<eng::BoxCollider>();
            const float half =
                box ? box->size.x * std::abs(go.transform().lossyScale().x) / 2 : 0.5f;
            out.push_back({x, p.y, half, gate->mDestination, takes});
        }
    }
    for (size_t i = 0; i < go.childCount(); ++i) Collect(*go.child(i), out, whereNow);
}

}  // namespace

float AutoPlayer::AimFor(const CupBase& cup, const eng::GameObject& view, bool whereNow) {
    const float cupX = cup.transform().position().x;
    if (!cup.mBallCreatPos) return cupX;
    // The tip turns the cup a quarter turn to the left, which carries its pour marker from
    // (x, y) to (-y, x) in the cup's space.
    const float pourOffset = CupControl::PourOffset(cup);
    std::vector<Gate> gates;
    Collect(view, gates, whereNow);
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

std::vector<float> AutoPlayer::MultiplierAims(const CupBase& cup, const eng::GameObject& view,
                                              bool whereNow) {
    std::vector<float> aims;
    if (!cup.mBallCreatPos) return aims;
    const float pourOffset = CupControl::PourOffset(cup);
    std::vector<Gate> gates;
    Collect(view, gates, whereNow);
    for (const Gate& g : gates)
        if (!g.takesBalls) aims.push_back(g.x - pourOffset);
    return aims;
}

float AutoPlayer::Miss(eng::Random& random, PlayStyle::Spread spread, float error) {
    if (spread == PlayStyle::Spread::Even) return random.Range(-error, error);
    // Box-Muller on the player's own generator; 1 - u keeps the logarithm's argument above 0.
    const float u = 1 - random.Range(0.0f, 1.0f), v = random.Range(0.0f, 1.0f);
    return error * std::sqrt(-2 * std::log(u)) * std::cos(2 * std::numbers::pi_v<float> * v);
}

float AutoPlayer::ChooseAim(const CupBase& cup, const eng::GameObject& view) {
    if (style.bestGateShare < 1 && Draw(0, 1) >= style.bestGateShare) {
        const std::vector<float> aims = MultiplierAims(cup, view, !style.leadsSlidingGates);
        if (!aims.empty()) return aims[_random.Range(0, static_cast<int>(aims.size()))];
    }
    return AimFor(cup, view, !style.leadsSlidingGates);
}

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

void AutoPlayer::Seed(uint32_t runSeed) {
    // Apart from the game's generator, which the same seed starts: no draw of one follows the
    // other's.
    _random.Seed(runSeed * 2654435761u + 0x9e3779b9u);
}

void AutoPlayer::Tap(eng::Vec3 at) {
    _finger.Touch(at);
    _finger.Hold(Draw(style.tapHoldMin, style.tapHoldMax));
    _finger.Lift();
}

void AutoPlayer::Steer(const CupBase& cup, float aim, const LevelManager& levels) {
    // The finger's movement in input pixels for a cup movement in world units.
    const float perUnit = levels.mMovePercent;
    const float lineUp = style.linesUpCup ? CupControl::PourOffset(cup) : 0;
    const float first = aim + lineUp + Miss(_random, style.aimSpread, style.aimError);
    const float dx = (first - cup.transform().position().x) * perUnit;
    if (auto* events = eng::Engine::Current().GetSystem<eng::EventSystem>())
        _finger.dragThreshold = events->dragThreshold;
    // The travel is centred on the screen's middle; the drag begins past the threshold.
    const float travel = dx + std::copysign(_finger.dragThreshold, dx);
    const float x = std::clamp(kPlayAreaPoint.x - travel / 2, kEdge, kInputWidth - kEdge);
    _finger.Touch({x, kPlayAreaPoint.y, 0});
    _finger.Hold(Draw(style.settleMin, style.settleMax));
    _finger.Slide(dx, Draw(style.dragSpeedMin, style.dragSpeedMax));
    _finger.Hold(Draw(style.restMin, style.restMax));
    if (Draw(0, 1) < style.reaimShare) {
        if (style.watchMax > 0) _finger.Hold(Draw(style.watchMin, style.watchMax));
        const float second = aim + Miss(_random, style.aimSpread, style.reaimError);
        _finger.Slide((second - first) * perUnit, Draw(style.dragSpeedMin, style.dragSpeedMax));
        _finger.Hold(Draw(style.restMin, style.restMax));
    }
    _finger.Lift();
}

bool AutoPlayer::PressButtons(double now) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return false;
    eng::Button* shown = nullptr;
    eng::Vec3 at;
    if (UICache* r = ui->GetUI(UIType::FailureUI); r && r->isActive)
        if (auto* failure = dynamic_cast<FailureUI*>(r->UI()))
            if (eng::Button* again = failure->mAgain.Get(); again && ButtonPoint(*again, at))
                shown = again;
    if (UICache* r = ui->GetUI(UIType::RankUI); !shown && r && r->isActive)
        if (auto* rank = dynamic_cast<RankUI*>(r->UI()))
            if (eng::Button* next = rank->mNext.Get(); next && ButtonPoint(*next, at)) shown = next;
    if (!shown) {
        _button = {};
        return false;
    }
    // A person reads the screen before pressing.
    if (_button.Get() != shown) {
        _button = eng::Ref<eng::Button>(shown);
        _pressAt = now + Draw(style.buttonReactionMin, style.buttonReactionMax);
    }
    if (now < _pressAt) return true;
    _button = {};
    Tap(at);
    ++_presses;
    return true;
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
    eng::Input* input = eng::Input::Current();
    if (!input) return;
    // The player paused: the automatic player waits with the game, a gesture under way too
    // (its next move would click the overlay away).
    if (const GamePause* pause = GamePause::Current(); pause && pause->OverlayShown()) return;
    eng::Engine& engine = eng::Engine::Current();
    if (!_finger.idle()) {
        _finger.Advance(engine.time().unscaledDeltaTime, *input);
        if (_finger.idle()) _wait = kRetryFrames;
        return;
    }
    if (_wait > 0) {
        --_wait;
        return;
    }
    // Frozen: an advertisement is on screen, which closes by itself.
    if (engine.time().timeScale == 0) return;
    if (PressButtons(engine.time().realTime)) return Begin(*input);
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
    const float now = static_cast<float>(engine.time().time);
    if (cup && _ready.Get() != cup) {
        _ready = eng::Ref<CupBase>(cup);
        _dropAt = now + Draw(style.reactionMin, style.reactionMax);
        _wantsOffer = Draw(0, 1) < style.offerShare;
    }
    if (now < _dropAt) return;
    // Once per view: whether the offer was shown or not, the drop comes next, after a new
    // look at the view.
    if (_wantsOffer) {
        _wantsOffer = false;
        if (TakeOffer(scene->CurrentIsTop)) {
            _dropAt = now + Draw(style.reactionMin, style.reactionMax);
            return Begin(*input);
        }
    }
    const eng::GameObject* view =
        scene->CurrentIsTop ? scene->PlacedTopView() : scene->PlacedBottomView();
    const LevelManager* levels = LevelManager::Instance();
    ++_drops;
    const bool taps = !style.steers || (style.tapShare > 0 && Draw(0, 1) < style.tapShare);
    if (!taps && cup && view && levels)
        Steer(*cup, ChooseAim(*cup, *view), *levels);
    else
        Tap(kPlayAreaPoint);
    Begin(*input);
}

void AutoPlayer::Begin(eng::Input& input) {
    // The touch goes in this frame; the rest of the gesture plays in the frames after.
    if (!_finger.idle()) _finger.Advance(0, input);
}

}  // namespace QVBaseCore
