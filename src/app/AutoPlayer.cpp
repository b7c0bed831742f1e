#include "app/AutoPlayer.h"

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/CupBase.h"
#include "gameplay/CupControl.h"
#include "gameplay/LevelManager.h"
#include "gameplay/SceneManager.h"
#include "gameplay/StratagemDecrease.h"
#include "gameplay/StratagemMove.h"
#include "gameplay/StratagemMulti.h"

namespace QVBaseCore {
namespace {

// A sideways move takes 0.1 s; the drop waits a little longer so the pour starts on target.
constexpr float kSettleSeconds = 0.15f;
// Like a player, it takes a moment to react when a view is ready and aims only roughly: both
// are drawn from the seeded random generator, so seeds give different but repeatable plays.
constexpr float kMinReaction = 0.2f, kMaxReaction = 1.0f;
constexpr float kAimError = 0.25f;  // world units either side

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

void AutoPlayer::Update() {
    SceneManager* scene = SceneManager::Instance();
    if (!scene || !scene->isLevelReady() || scene->isOnDrop || scene->isOnMoveAnimation) return;
    CupControl* carrier = scene->mCup.Get();
    CupBase* cup = carrier ? carrier->mCurrentCup.Get() : nullptr;
    const float now = static_cast<float>(eng::Engine::Current().time().time);
    eng::Random& random = eng::Engine::Current().random();
    if (cup && _ready.Get() != cup) {
        _ready = eng::Ref<CupBase>(cup);
        _dropAt = now + random.Range(kMinReaction, kMaxReaction);
    }
    if (now < _dropAt) return;
    if (steer && cup && _aimed.Get() != cup) {
        const eng::GameObject* view =
            scene->CurrentIsTop ? scene->PlacedTopView() : scene->PlacedBottomView();
        const LevelManager* levels = LevelManager::Instance();
        if (view && levels) {
            const float aim = AimFor(*cup, *view) + random.Range(-kAimError, kAimError);
            const float dx = aim - cup->transform().position().x;
            carrier->CupMoveAniamtion(dx * levels->mMovePercent);
        }
        _aimed = eng::Ref<CupBase>(cup);
        _aimedAt = now;
        return;
    }
    if (steer && now - _aimedAt < kSettleSeconds) return;
    scene->BeginDrop();
    ++_drops;
}

}  // namespace QVBaseCore
