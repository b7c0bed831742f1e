#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "gameplay/LabelledStratagem.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace QVBaseCore {

// A Multi gate that slides back and forth between two markers (linear, mMoveTime each way)
// from its start until the first ball enters; it then stays where it is for good. Its path is
// drawn from its start, a faint rail under it from end to end, so a player who has not seen it
// slide yet can tell where it goes.
class StratagemMove : public LabelledStratagem {
  public:
    eng::Ref<eng::Transform> mLeftMaxPos;
    eng::Ref<eng::Transform> mRightMaxPos;
    float mMoveTime = 1;

    BC_COMPONENT(StratagemMove)
    StratagemMove() : LabelledStratagem(StratagemType::Move) {}
    std::string LabelText() const override;
    void Reflect(eng::FieldVisitor& v) override;
    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;

    bool IsSliding() const { return _tweener && _tweener->IsPlaying(); }
    // The world x it will be at after `seconds` more of game time, sliding on as it does
    // (where it is when it no longer slides).
    float PositionAfter(float seconds) const;
    // The rail drawn along its path (null before its start, or without both markers).
    const eng::GameObject* track() const { return _track.Get(); }

  private:
    void DrawTrack(float left, float right);

    eng::TweenPtr _tweener;
    eng::Ref<eng::GameObject> _track;
    float _from = 0, _to = 0;  // the slide's ends, world x
};

}  // namespace QVBaseCore
