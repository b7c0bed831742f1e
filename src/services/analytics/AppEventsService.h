#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace QVBaseCore {

// The social network's app-events service, as its adapter uses it. Implementations accept
// calls from any thread.
class AppEventsService {
  public:
    virtual ~AppEventsService() = default;
    virtual bool IsInitialized() const = 0;
    // Initialises the service, then calls `done` (on the calling thread, before returning).
    virtual void Init(std::function<void()> done) = 0;
    // Reports that the app has come to the foreground.
    virtual void ActivateApp() = 0;
    // An app event: a name, an optional value to sum and parameters whose values are objects
    // (`parameters` is a JSON object, in the order given).
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const nlohmann::ordered_json& parameters) = 0;
};

}  // namespace QVBaseCore
