/*
 * Fans each analytics event out to three adapters and holds back events that arrive before those
 * adapters exist. Handle traces an event, then either queues it under _pendingLock or passes it to
 * Deliver. Init builds the adapters, drains the queue and only then raises _ready, which lets
 * later events skip the lock.
 */
#include "services/AnalyticsSdkManager.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Trace.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "services/FBAnalyticsManager.h"
#include "services/FBExtension.h"
#include "services/FlurryAnalyticsManager.h"
#include "services/GAAnalyticsManager.h"
#include "services/ServiceConfig.h"

namespace QVBaseCore {

void AnalyticsSdkManager::Init() {
    std::lock_guard guard(_pendingLock);
    if (!_made) {
        _made = true;
        return;
    }
    if (_ready.load(std::memory_order_relaxed) || !_adapters.empty()) return;

    eng::GameObject* root = eng::GameObject::Create("Analytics");
    root->AddComponent<FBExtension>();
    _adapters.push_back(std::make_unique<FlurryAnalyticsManager>(
        ServiceConfig::Of(eng::Engine::Current()).analyticsApiKey));
    _adapters.push_back(std::make_unique<GAAnalyticsManager>());
    _adapters.push_back(std::make_unique<FBAnalyticsManager>());
    // These pointers borrow from _adapters, and their indices depend on the order of the three
    // pushes above.
    _Sdk = _adapters[0].get();
    _gaSdk = _adapters[1].get();
    _fbAnalytics = _adapters[2].get();
    root->DontDestroyOnLoad();
    for (auto& adapter : _adapters) adapter->Init();

    // What was logged before: in order, ahead of anything logged from now on (other threads
    // wait on the lock until it is out).
    for (auto& [name, info] : _pending) Deliver(name, info ? &*info : nullptr);
    _pending.clear();
    // Pairs with the acquire load in Handle: a thread that reads true also sees the three adapter
    // pointers.
    _ready.store(true, std::memory_order_release);
}

void AnalyticsSdkManager::LogEvent(const std::string& EventName, const AnalyticsParams& info) {
    Handle(EventName, &info);
}

void AnalyticsSdkManager::LogEvent(const std::string& EventName) {
    Handle(EventName, nullptr);
}

void AnalyticsSdkManager::Handle(const std::string& EventName, const AnalyticsParams* info) {
    nlohmann::json params = nullptr;
    if (info) {
        params = nlohmann::json::object();
        for (const auto& [key, value] : *info) params[key] = value;
    }
    eng::Trace::Write("analytics",
                      {{"name", EventName}, {"params", eng::TraceValue::FromJson(params)}});

    if (!_ready.load(std::memory_order_acquire)) {
        std::lock_guard guard(_pendingLock);
        // Init may have finished while this thread waited for the lock; an event queued then would
        // never be drained.
        if (!_ready.load(std::memory_order_relaxed)) {
            // Stores a copy of the table, with nullopt keeping "no table" distinct from an empty
            // one.
            _pending.emplace_back(EventName, info ? std::optional(*info) : std::nullopt);
            return;
        }
    }
    Deliver(EventName, info);
}

void AnalyticsSdkManager::Deliver(const std::string& EventName, const AnalyticsParams* info) {
    _Sdk->LogEvent(EventName, info);
    _gaSdk->LogEvent(EventName, info);
    _fbAnalytics->LogEvent(EventName, info);
}

}  // namespace QVBaseCore
