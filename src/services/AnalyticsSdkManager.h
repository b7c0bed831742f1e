#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "services/AnalyticsBase.h"
#include "services/AnalyticsParams.h"

namespace QVBaseCore {

// The one door to analytics: every event goes to the event-analytics, game-analytics and
// app-events services, always in that order, unchanged.
//
//   AnalyticsSdkManager::instance().LogEvent("Main_StartGame", {{"level_id", "3"}});
//   AnalyticsSdkManager::instance().LogEvent("Main_BtnClick_Setting", {});  // empty table
//
// Events logged before Init are kept in order and delivered at Init. Every event handed over
// also writes an "analytics" trace line (name, params; params null without a table).
// LogEvent may be called from any thread; Init from the main thread.
class AnalyticsSdkManager : public Singleton<AnalyticsSdkManager> {
  public:
    // Sets up the three services (the object "Analytics" with its focus watcher, then each
    // adapter's Init in fan-out order) and delivers what was logged before; a second call
    // does nothing. Called by the start-up sequence. (It shares its name with the singleton
    // base's creation hook, which calls it once as the manager is made: that call is told
    // apart and only marks the manager as made, so nothing starts before start-up says so.)
    void Init() override;
    // An event with a table (possibly empty).
    virtual void LogEvent(const std::string& EventName, const AnalyticsParams& info);
    // An event with no table at all.
    virtual void LogEvent(const std::string& EventName);

    bool isInit() const { return _ready.load(std::memory_order_acquire); }

    // The adapters, null before Init (FBExtension reaches the app-events one).
    AnalyticsBase* _Sdk = nullptr;
    AnalyticsBase* _gaSdk = nullptr;
    AnalyticsBase* _fbAnalytics = nullptr;

  protected:
    AnalyticsSdkManager() = default;
    friend class Singleton<AnalyticsSdkManager>;

  private:
    void Deliver(const std::string& EventName, const AnalyticsParams* info);
    void Handle(const std::string& EventName, const AnalyticsParams* info);

    std::vector<std::unique_ptr<AnalyticsBase>> _adapters;
    // Guards the hand-over at Init: events that arrive before it wait here in order.
    std::mutex _pendingLock;
    std::vector<std::pair<std::string, std::optional<AnalyticsParams>>> _pending;
    std::atomic<bool> _ready{false};
    bool _made = false;  // the creation hook has run
};

}  // namespace QVBaseCore
