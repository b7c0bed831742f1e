#pragma once

#include "engine/platform/AppIdentity.h"

namespace QVBaseCore {

// Ball Cascade as the engine sees it: title, file folder, assets variable, version and the
// portrait window. main() hands it to the engine before anything else.
class GameIdentity {
  public:
    static eng::AppIdentity Get();
};

}  // namespace QVBaseCore
