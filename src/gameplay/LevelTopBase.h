#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace QVBaseCore {

class CupShoot;
class CupTop;

// At the root of a top-view template: its shooting and collecting cups.
class LevelTopBase : public eng::Component {
  public:
    eng::Ref<CupShoot> mShootCup;
    eng::Ref<CupTop> mTopCup;

    std::string TypeName() const override { return "LevelTopBase"; }
    void Reflect(eng::FieldVisitor& v) override;
};

}  // namespace QVBaseCore
