#pragma once

#include <atomic>
#include <string>

#include "services/analytics/AppEventsService.h"
#include "services/analytics/JsonLinesLog.h"

namespace QVBaseCore {

// Our own app-events service: activations and app events become lines of `path` (normally
// <data dir>/analytics/appevents.jsonl): {"time","session","type":"activate"} and
// {"time","session","type":"event","name","valueToSum" (null: none),"params"}.
class LocalAppEvents final : public AppEventsService {
  public:
    explicit LocalAppEvents(std::string path,
                            std::uintmax_t maxBytes = JsonLinesLog::kDefaultMaxBytes)
        : log_(std::move(path), maxBytes) {}

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> done) override;
    void ActivateApp() override { log_.Write({{"type", "activate"}}); }
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const nlohmann::ordered_json& parameters) override;

  private:
    JsonLinesLog log_;
    std::atomic<bool> initialized_{false};
};

}  // namespace QVBaseCore
