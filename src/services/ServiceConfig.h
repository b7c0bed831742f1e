#pragma once

#include <string>

#include "services/mediation/MediationBehaviour.h"

namespace eng {
class Engine;
}

namespace QVBaseCore {

class Settings;

// What the outside services are made with: their keys, the ad adapter to attach and how the
// mediation SDK behaves. The program makes it from its settings and command line and hands
// it to the engine (eng::Engine::Provide); each adapter reads it when it is created.
struct ServiceConfig {
    std::string analyticsApiKey;  // the event-analytics service's API key, a secret
    std::string adAppKey;         // the mediation service's app key
    // EditorAdSDK (every advertisement succeeds at once) instead of IronSourceSDKManager.
    bool editorAdapter = false;
    mediation::MediationBehaviour adBehaviour;

    // The services as `settings` describe them.
    static ServiceConfig From(const Settings& settings);
    // The configuration handed to `engine`. An engine given none (tests, tools) gets the
    // default settings with the SDK in test mode: deterministic, no thread.
    static const ServiceConfig& Of(eng::Engine& engine);
};

}  // namespace QVBaseCore
