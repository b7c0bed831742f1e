/*
 * Turns app events into log lines; Init sets its flag before the callback, which therefore already
 * sees IsInitialized() as true.
 */
#include "services/analytics/LocalAppEvents.h"

namespace QVBaseCore {

void LocalAppEvents::Init(std::function<void()> done) {
    initialized_ = true;
    if (done) done();
}

void LocalAppEvents::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                 const nlohmann::ordered_json& parameters) {
    nlohmann::ordered_json line = {{"type", "event"}, {"name", name}};
    line["valueToSum"] = valueToSum ? nlohmann::ordered_json(*valueToSum) : nullptr;
    // Anything but an object, such as null, is logged as {}.
    line["params"] = parameters.is_object() ? parameters : nlohmann::ordered_json::object();
    log_.Write(line);
}

}  // namespace QVBaseCore
