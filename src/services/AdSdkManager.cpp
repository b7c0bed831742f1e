/*
 * Hands out one shared ad adapter, built on demand on a root object that outlives scene changes,
 * or the adapter a caller has installed instead.
 */
#include "services/AdSdkManager.h"

#include "engine/scene/Engine.h"
#include "services/EditorAdSDK.h"
#include "services/IronSourceSDKManager.h"
#include "services/ServiceConfig.h"

namespace QVBaseCore {

namespace {
// The one place that chooses the adapter.
BaseAdSdk* AttachAdapter(eng::GameObject& root) {
    if (ServiceConfig::Of(eng::Engine::Current()).editorAdapter)
        return root.AddComponent<EditorAdSDK>();
    return root.AddComponent<IronSourceSDKManager>();
}
}  // namespace

BaseAdSdk* AdSdkManager::instance() {
    // The root object is what is tested, so after Use(nullptr) the next call builds a new pair.
    if (!rootObj) {
        eng::GameObject* root = eng::GameObject::Create("adSDK");
        root->DontDestroyOnLoad();
        rootObj.Reset(root);
        _adSdk.Reset(AttachAdapter(*root));
    }
    return _adSdk.Get();
}

void AdSdkManager::Use(BaseAdSdk* adapter) {
    _adSdk.Reset(adapter);
    rootObj.Reset(adapter ? adapter->gameObject() : nullptr);
}

}  // namespace QVBaseCore
