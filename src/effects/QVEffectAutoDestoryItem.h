#pragma once

#include <functional>

#include "engine/scene/Component.h"

namespace QVBaseCore {

// Sits on the particle system an effect's end is measured by: makes it play once and turns
// its stop into `mEndCallBack`.
class QVEffectAutoDestoryItem : public eng::Component {
  public:
    std::function<void()> mEndCallBack;

    BC_COMPONENT(QVEffectAutoDestoryItem)
    void Start() override;
};

}  // namespace QVBaseCore
