#pragma once

#include "engine/scene/Component.h"

namespace QVBaseCore {

// Watches the application's focus for the app-events adapter: regaining focus counts as
// resuming (the activation is reported again), losing it as pausing (nothing is reported).
class FBExtension : public eng::Component {
  public:
    BC_COMPONENT(FBExtension)
    void OnApplicationFocus(bool hasFocus) override;
};

}  // namespace QVBaseCore
