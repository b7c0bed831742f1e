#include "gameplay/StratagemMove.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldVisitor.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Tweens.h"
#include "gameplay/BallManager.h"

namespace QVBaseCore {

std::string StratagemMove::LabelText() const {
    return fmt::format("x{0}", mDestination);
}

void StratagemMove::Reflect(eng::FieldVisitor& v) {
    // The base goes first so that the inherited fields are visited as well.
    LabelledStratagem::Reflect(v);
    v.Field("mLeftMaxPos", mLeftMaxPos);
    v.Field("mRightMaxPos", mRightMaxPos);
    v.Field("mMoveTime", mMoveTime);
}

namespace {
// The rail's look: the gate's own fill, faint, in a thin bar behind the gate, with a stop at
// each end of the path.
constexpr float kTrackAlpha = 0.3f, kTrackHeight = 0.1f, kStopWidth = 0.06f, kStopHeight = 0.32f;
}  // namespace

void StratagemMove::Start() {
    if (!mLeftMaxPos || !mRightMaxPos) return;
    eng::Vec3 p = transform().position();
    _from = mLeftMaxPos->position().x;
    _to = mRightMaxPos->position().x;
    p.x = _from;
    transform().SetPosition(p);
    _tweener = eng::Tweens::MoveX(transform(), _to, mMoveTime);
    _tweener->SetEase(eng::Ease::Linear).SetLoops(-1, eng::LoopType::Yoyo);
    DrawTrack(_from, _to);
}

void StratagemMove::DrawTrack(float left, float right) {
    const auto* box = gameObject()->GetComponent<eng::BoxCollider>();
    const auto* look = gameObject()->GetComponent<eng::ShapeRenderer>();
    const float width = box ? box->size.x * std::abs(transform().lossyScale().x) : 1.0f;
    // From the gate's outer edge at one end to its outer edge at the other.
    const float lo = std::min(left, right) - width / 2, hi = std::max(left, right) + width / 2;
    eng::Color colour = look ? look->color : eng::Color{};
    colour.a = kTrackAlpha;
    const int order = (look ? look->sortingOrder : 0) - 2;
    // Beside the gate, not under it: the rail stays put while the gate slides.
    eng::GameObject* track =
        eng::GameObject::Create(gameObject()->name() + "Track", gameObject()->parent());
    const eng::Vec3 at = transform().position();
    track->transform().SetPosition({(lo + hi) / 2, at.y, at.z});
    auto* rail = track->AddComponent<eng::ShapeRenderer>();
    rail->shape = eng::ShapeRenderer::Shape::Box;
    rail->size = {hi - lo, kTrackHeight, 0};
    rail->color = colour;
    rail->sortingOrder = order;
    for (const float x : {lo, hi}) {
        eng::GameObject* stop = eng::GameObject::Create("Stop", track);
        stop->transform().SetPosition({x, at.y, at.z});
        auto* bar = stop->AddComponent<eng::ShapeRenderer>();
        bar->shape = eng::ShapeRenderer::Shape::Box;
        bar->size = {kStopWidth, kStopHeight, 0};
        bar->color = colour;
        bar->sortingOrder = order;
    }
    _track = eng::Ref<eng::GameObject>(track);
}

float StratagemMove::PositionAfter(float seconds) const {
    const float now = transform().position().x;
    if (!IsSliding() || mMoveTime <= 0) return now;
    // The slide's own rule: linear from _from to _to in mMoveTime, then back, for ever.
    const float t = _tweener->elapsed() + std::max(0.0f, seconds);
    const float loop = std::floor(t / mMoveTime);
    float share = t / mMoveTime - loop;
    if (static_cast<long long>(loop) % 2 == 1) share = 1 - share;
    return _from + (_to - _from) * share;
}

void StratagemMove::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject()->tag() != "Ball") return;
    // Nothing here resumes the tween, so pausing again for later balls changes nothing.
    if (_tweener) _tweener->Pause();
    if (BallManager* balls = BallManager::Instance())
        balls->OnMultiBalls(mDestination, other, this);
}

}  // namespace QVBaseCore
