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
    const StratagemMove* move = nullptr;  // a sliding gate, still sliding
    float from = 0, to = 0;               // its slide's ends (world x of its centre)
};

// The world's pull on a falling ball (the physics world's gravity), units a second squared.
constexpr float kGravity = 9.81f;
// The steps in which a leading player weighs when to start: a frame.
constexpr float kLeadFrame = 1.0f / 60;
// How far a take-away gate below is kept clear of: the balls a gate makes spread as they fall.
constexpr float kClearOfTakeAway = 0.35f;
// The steps a leading player tries along a slide.
constexpr float kLeadStep = 0.05f;

void Collect(const eng::GameObject& go, std::vector<Gate>& out, bool whereNow) {
    if (!go.activeInHierarchy()) return;
    if (auto* gate = go.GetComponent<StratagemBase>()) {
        const bool multiplies = dynamic_cast<StratagemMulti*>(gate) != nullptr;
        auto* move = dynamic_cast<StratagemMove*>(gate);
        const bool takes = dynamic_cast<StratagemDecrease*>(gate) != nullptr;
        if (multiplies || move || takes) {
            const eng::Vec3 p = go.transform().position();
            const auto* box = go.GetComponent<eng::BoxCollider>();
            const float half =
                box ? box->size.x * std::abs(go.transform().lossyScale().x) / 2 : 0.5f;
            Gate g{p.x, p.y, half, gate->mDestination, takes};
            // A sliding gate is met, on average, in the middle of its slide (placed on it
            // below, for a player who leads it).
            if (move && !whereNow && move->mLeftMaxPos && move->mRightMaxPos) {
                g.from = move->mLeftMaxPos->position().x;
                g.to = move->mRightMaxPos->position().x;
                g.x = (g.from + g.to) / 2;
                g.move = move;
            }
            out.push_back(g);
        }
    }
    for (size_t i = 0; i < go.childCount(); ++i) Collect(*go.child(i), out, whereNow);
}

// Whether a stream at world x, once past `gate`, falls on a take-away gate below it.
bool OverTakeAwayBelow(const std::vector<Gate>& gates, const Gate& gate, float x) {
    for (const Gate& d : gates)
        if (d.takesBalls && d.y < gate.y && std::abs(d.x - x) < d.halfWidth + kClearOfTakeAway)
            return true;
    return false;
}

// A sliding gate sweeps its whole path, and stops in the stream wherever the stream crosses
// it: a player who leads it pours at the point of its path nearest the middle whose balls then
// fall clear of every take-away gate below, and which the cup can reach (`reach`: the pour x
// the cup can give for a wanted one). Moves g.x there; nothing when no point is clear.
void PlaceOnSlide(Gate& g, const std::vector<Gate>& gates,
                  const std::function<float(float)>& reach) {
    const float lo = std::min(g.from, g.to), hi = std::max(g.from, g.to), mid = (lo + hi) / 2;
    if (!OverTakeAwayBelow(gates, g, mid)) return;
    for (float d = kLeadStep; d <= (hi - lo) / 2 + kLeadStep / 2; d += kLeadStep)
        for (const float x : {mid - d, mid + d})
            if (x >= lo - 1e-4f && x <= hi + 1e-4f && std::abs(reach(x) - x) < 1e-3f &&
                !OverTakeAwayBelow(gates, g, x)) {
                g.x = x;
                return;
            }
}

// The view's gates, sliding ones placed where a player who leads them pours (see AimFor).
std::vector<Gate> GatesOf(const CupBase& cup, const eng::GameObject& view, bool whereNow) {
    std::vector<Gate> gates;
    Collect(view, gates, whereNow);
    const SceneManager* scene = SceneManager::Instance();
    const CupControl* carrier = scene ? scene->mCup.Get() : nullptr;
    const float pourOffset = CupControl::PourOffset(cup);
    const auto reach = [&](float x) {
        return carrier ? carrier->ClampToLimits(cup, x - pourOffset) + pourOffset : x;
    };
    for (Gate& g : gates)
        if (g.move) PlaceOnSlide(g, gates, reach);
    return gates;
}

// The best multiplier of `gates`: the largest one no take-away gate covers from above, the
// higher on a tie; null when there is none.
const Gate* Best(const std::vector<Gate>& gates) {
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
    return best;
}

}  // namespace

float AutoPlayer::AimFor(const CupBase& cup, const eng::GameObject& view, bool whereNow) {
    const float cupX = cup.transform().position().x;
    if (!cup.mBallCreatPos) return cupX;
    // The tip turns the cup a quarter turn to the left, which carries its pour marker from
    // (x, y) to (-y, x) in the cup's space.
    const float pourOffset = CupControl::PourOffset(cup);
    const std::vector<Gate> gates = GatesOf(cup, view, whereNow);
    const Gate* best = Best(gates);
    return best ? best->x - pourOffset : cupX;
}

std::vector<float> AutoPlayer::MultiplierAims(const CupBase& cup, const eng::GameObject& view,
                                              bool whereNow) {
    std::vector<float> aims;
    if (!cup.mBallCreatPos) return aims;
    const float pourOffset = CupControl::PourOffset(cup);
    for (const Gate& g : GatesOf(cup, view, whereNow))
        if (!g.takesBalls) aims.push_back(g.x - pourOffset);
    return aims;
}

float AutoPlayer::LeadWait(const CupBase& cup, const eng::GameObject& view, float aim,
                           float dragSeconds) {
    if (!cup.mBallCreatPos) return 0;
    const float pour = aim + CupControl::PourOffset(cup);
    const float cupY = CupControl::PourPoint(cup, aim).y;
    std::vector<Gate> gates;
    Collect(view, gates, false);
    // The first sliding gate the stream meets: the highest one whose path it crosses.
    const Gate* first = nullptr;
    for (const Gate& g : gates)
        if (g.move && g.move->IsSliding() && g.y < cupY &&
            pour >= std::min(g.from, g.to) - g.halfWidth &&
            pour <= std::max(g.from, g.to) + g.halfWidth && (!first || g.y > first->y))
            first = &g;
    if (!first) return 0;
    // The first ball reaches the gate's height after the drag, the tip and its fall (from
    // rest under gravity; the balls' drag hardly slows them over a few units).
    const float fall = std::sqrt(2 * (cupY - first->y) / kGravity);
    const float arrives = dragSeconds + CupControl::kTipSeconds + fall;
    const float period = 2 * first->move->mMoveTime;
    for (float wait = 0; wait <= period; wait += kLeadFrame)
        if (std::abs(first->move->PositionAfter(wait + arrives) - pour) <= first->halfWidth / 2)
            return wait;
    return 0;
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

void AutoPlayer::Steer(const CupBase& cup, float aim, const LevelManager& levels, bool tapFirst) {
    // The finger's movement in input pixels for a cup movement in world units.
    const float perUnit = levels.mMovePercent;
    const float lineUp = style.linesUpCup ? CupControl::PourOffset(cup) : 0;
    const float first = aim + lineUp + Miss(_random, style.aimSpread, style.aimError);
    const float dx = (first - cup.transform().position().x) * perUnit;
    if (auto* events = eng::Engine::Current().GetSystem<eng::EventSystem>())
        _finger.dragThreshold = events->dragThreshold;
    if (tapFirst) {
        // The pour starts where the cup is; the drag follows once the stream is seen.
        Tap(kPlayAreaPoint);
        _finger.Hold(Draw(style.watchMin, style.watchMax));
    }
    // The travel is centred on the screen's middle; the drag begins past the threshold.
    const float travel = dx + std::copysign(_finger.dragThreshold, dx);
    const float x = std::clamp(kPlayAreaPoint.x - travel / 2, kEdge, kInputWidth - kEdge);
    _finger.Touch({x, kPlayAreaPoint.y, 0});
    _finger.Hold(Draw(style.settleMin, style.settleMax));
    _finger.Slide(dx, Draw(style.dragSpeedMin, style.dragSpeedMax));
    _finger.Hold(Draw(style.restMin, style.restMax));
    // A tap-first player is already watching the stream it steers: no second look.
    if (!tapFirst && Draw(0, 1) < style.reaimShare) {
        if (style.watchMax > 0) _finger.Hold(Draw(style.watchMin, style.watchMax));
        const float second = aim + Miss(_random, style.aimSpread, style.reaimError);
        _finger.Slide((second - first) * perUnit, Draw(style.dragSpeedMin, style.dragSpeedMax));
        _finger.Hold(Draw(style.restMin, style.restMax));
    }
    _finger.Lift();
}

float AutoPlayer::DragSeconds(const CupBase& cup, float aim, const LevelManager& levels) const {
    const float speed = (style.dragSpeedMin + style.dragSpeedMax) / 2;
    if (speed <= 0) return 0;
    const float pixels = std::abs(aim - cup.transform().position().x) * levels.mMovePercent;
    return (style.settleMin + style.settleMax) / 2 + pixels / speed;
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
    const eng::GameObject* view =
        scene->CurrentIsTop ? scene->PlacedTopView() : scene->PlacedBottomView();
    const float now = static_cast<float>(engine.time().time);
    if (cup && _ready.Get() != cup) {
        _ready = eng::Ref<CupBase>(cup);
        _dropAt = now + Draw(style.reactionMin, style.reactionMax);
        _wantsOffer = Draw(0, 1) < style.offerShare;
        _led = false;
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
    const LevelManager* levels = LevelManager::Instance();
    const bool steers = style.steers && cup && view && levels;
    if (steers && style.leadsSlidingGates && !_led) {
        // Waits for a sliding gate to come its way, once.
        _led = true;
        const float aim = AimFor(*cup, *view);
        if (const float wait = LeadWait(*cup, *view, aim, DragSeconds(*cup, aim, *levels));
            wait > 0) {
            // A hand's timing: the moment judged by eye, a little early or late.
            _dropAt =
                now + std::max(0.0f, wait + Draw(-style.leadTimingError, style.leadTimingError));
            return;
        }
    }
    ++_drops;
    const bool taps = !steers || (style.tapShare > 0 && Draw(0, 1) < style.tapShare);
    if (!taps) {
        const bool tapFirst = style.tapFirstShare > 0 && Draw(0, 1) < style.tapFirstShare;
        // The aim is taken now, just before the first touch: a tap-first player steers, after
        // watching, toward where the gates were before its tap.
        Steer(*cup, ChooseAim(*cup, *view), *levels, tapFirst);
    } else {
        Tap(kPlayAreaPoint);
    }
    Begin(*input);
}

void AutoPlayer::Begin(eng::Input& input) {
    // The touch goes in this frame; the rest of the gesture plays in the frames after.
    if (!_finger.idle()) _finger.Advance(0, input);
}

}  // namespace QVBaseCore
