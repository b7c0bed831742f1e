#include "services/AdSdkManager.h"

#include "services/EditorAdSDK.h"

namespace QVBaseCore {

namespace {
// The one place that chooses the adapter: this build has no advertising SDK, so every
// advertisement is the editor adapter's instant success.
BaseAdSdk* AttachAdapter(eng::GameObject& root) {
    return root.AddComponent<EditorAdSDK>();
}
}  // namespace

BaseAdSdk* AdSdkManager::instance() {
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
