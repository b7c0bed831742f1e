#pragma once

#include <atomic>
#include <string>

#include "services/analytics/EventAnalyticsService.h"
#include "services/analytics/JsonLinesLog.h"

namespace QVBaseCore {

// Our own event-analytics service: every event becomes a line of `path` (normally
// <data dir>/analytics/events.jsonl): {"time","session","event", "params" when a table was
// given}. The API key is accepted and never written.
class LocalEventAnalytics final : public EventAnalyticsService {
  public:
    explicit LocalEventAnalytics(std::string path,
                                 std::uintmax_t maxBytes = JsonLinesLog::kDefaultMaxBytes)
        : log_(std::move(path), maxBytes) {}

    void Configure(const EventAnalyticsConfig&) override {}
    void Start(const std::string& apiKey) override { started_ = !apiKey.empty(); }
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const AnalyticsParams& params) override;

    bool started() const { return started_; }

  private:
    JsonLinesLog log_;
    std::atomic<bool> started_{false};
};

}  // namespace QVBaseCore
