#pragma once

#include <atomic>
#include <string>

#include "services/analytics/GameAnalyticsService.h"
#include "services/analytics/JsonLinesLog.h"

namespace QVBaseCore {

// Our own game-analytics service: every design event becomes a line of `path` (normally
// <data dir>/analytics/design.jsonl): {"time","session","id"}.
class LocalGameAnalytics final : public GameAnalyticsService {
  public:
    explicit LocalGameAnalytics(std::string path,
                                std::uintmax_t maxBytes = JsonLinesLog::kDefaultMaxBytes)
        : log_(std::move(path), maxBytes) {}

    void Initialize() override { initialized_ = true; }
    void AddDesignEvent(const std::string& eventId) override { log_.Write({{"id", eventId}}); }

    bool initialized() const { return initialized_; }

  private:
    JsonLinesLog log_;
    std::atomic<bool> initialized_{false};
};

}  // namespace QVBaseCore
