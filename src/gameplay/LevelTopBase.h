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

    BC_COMPONENT(LevelTopBase)
    void Reflect(eng::FieldVisitor& v) override;

    // Run when the view is placed: authored values that would stall the level are logged,
    // naming `viewName`, and replaced by playable ones: a ShootCount below 1 (nothing would
    // ever be fired, so the top phase could never end) fires CupShoot's default count. A view
    // without its cups is logged.
    void CheckPlayable(const std::string& viewName);
};

}  // namespace QVBaseCore
