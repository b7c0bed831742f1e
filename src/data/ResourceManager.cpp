#include "data/ResourceManager.h"

#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/Log.h"
#include "engine/platform/Trace.h"
#include "engine/scene/GameObject.h"

namespace QVBaseCore {

void ResourceManager::Load(const std::string& path, ResType rtype, int childEnumType,
                           std::any userdata, ResLoadCallback callBack) {
    StartRoutine(
        LoadPrefabAsnyromRes(path, rtype, childEnumType, std::move(userdata), std::move(callBack)));
}

eng::Routine ResourceManager::LoadPrefabAsnyromRes(std::string path, ResType rtype,
                                                   int childEnumType, std::any userdata,
                                                   ResLoadCallback callBack) {
    const int key = Key(rtype, childEnumType);
    ResLoadAsyn request{key, std::move(userdata), std::move(callBack)};
    if (auto it = ResLoadGroupCall.find(key); it != ResLoadGroupCall.end()) {
        it->second.push_back(std::move(request));  // the routine that owns the key serves it
        co_return;
    }
    ResLoadGroupCall[key].push_back(std::move(request));

    std::shared_ptr<eng::Asset> asset;
    if (auto cached = ResResObjs.find(key); cached != ResResObjs.end()) {
        asset = cached->second;
    } else {
        struct Pending {
            bool done = false;
            std::shared_ptr<eng::Asset> result;
        };
        auto pending = std::make_shared<Pending>();
        eng::Resources::LoadAsync(path, [pending](std::shared_ptr<eng::Asset> a) {
            pending->result = std::move(a);
            pending->done = true;
        });
        // The condition holds a plain pointer (the frame's `pending` keeps the state alive):
        // GCC 12 miscounts copies of a shared_ptr captured in a temporary inside co_await.
        Pending* state = pending.get();
        co_await eng::WaitUntil([state] { return state->done; });
        asset = pending->result;
        ResResObjs[key] = asset;
        eng::Trace::Write("load", {{"key", key}, {"path", path}, {"ok", asset != nullptr}});
    }
    if (!asset) {
        ResLoadGroupCall.erase(key);
        throw std::runtime_error("加载资源失败，请检查路径" + path);
    }

    co_await eng::NextFrame();  // a callback never runs inside the call that asked for it

    auto it = ResLoadGroupCall.find(key);
    if (it == ResLoadGroupCall.end()) {
        eng::Log::Error("加载资源找不到回调方法！！！");
        co_return;
    }
    // The list leaves the map before any callback runs: a request made from inside a callback
    // then starts a load of its own instead of joining a list that is being walked, and a
    // callback that fails cannot leave the key stuck in flight.
    std::vector<ResLoadAsyn> requests = std::move(it->second);
    ResLoadGroupCall.erase(it);
    auto* tmpl = dynamic_cast<eng::TemplateAsset*>(asset.get());
    for (const ResLoadAsyn& r : requests) {
        eng::Object* obj =
            tmpl ? static_cast<eng::Object*>(eng::TemplateLoader::Instantiate(*tmpl)) : asset.get();
        try {
            r.Invoke(obj);
        } catch (const std::exception& e) {
            eng::Log::Error("load callback for " + path + " failed: " + e.what());
        }
    }
}

}  // namespace QVBaseCore
