#pragma once

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "services/BaseAdSdk.h"

namespace QVBaseCore {

// The static accessor of the active ad adapter.
class AdSdkManager {
  public:
    // The active adapter. On first use, and again whenever its object has been destroyed,
    // creates the object "adSDK" (kept across scene changes) carrying a new adapter: the
    // one the engine's ServiceConfig names (IronSourceSDKManager, the mediation SDK, unless
    // it asks for EditorAdSDK). Needs a running engine.
    static BaseAdSdk* instance();
    // Makes `adapter` the active one, its object taking the place of "adSDK" (tests use it to
    // script an advertisement's outcome). Null forgets the active adapter.
    static void Use(BaseAdSdk* adapter);

  private:
    static inline eng::Ref<BaseAdSdk> _adSdk;
    static inline eng::Ref<eng::GameObject> rootObj;
};

}  // namespace QVBaseCore
