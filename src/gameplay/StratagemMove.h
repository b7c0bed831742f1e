#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "gameplay/LabelledStratagem.h"

namespace eng {
class Transform;
}

namespace QVBaseCore {

// A Multi gate that slides back and forth between two markers (linear, mMoveTime each way)
// from its start until the first ball enters; it then stays where it is for good.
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

  private:
    eng::TweenPtr _tweener;
};

}  // namespace QVBaseCore
