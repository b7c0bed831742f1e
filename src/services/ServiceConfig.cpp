/*
 * Copies the services' keys and the ad simulation's settings into one configuration, and looks up
 * the one an engine was given, providing a default when there is none.
 */
#include "services/ServiceConfig.h"

#include "data/Settings.h"
#include "engine/scene/Engine.h"

namespace QVBaseCore {

ServiceConfig ServiceConfig::From(const Settings& settings) {
    ServiceConfig config;
    config.analyticsApiKey = settings.FLURRY_API_KEY;
    config.adAppKey = settings.ANDROID_APP_KEY;
    config.editorAdapter = settings.AD_ADAPTER == "Editor";
    // Leaves autoClose and seed alone, so they keep their defaults of true and 1.
    mediation::MediationBehaviour& ads = config.adBehaviour;
    ads.loadLatency = settings.AD_SIM_LOAD_LATENCY;
    ads.fillRate = settings.AD_SIM_FILL_RATE;
    ads.showFailRate = settings.AD_SIM_SHOW_FAIL_RATE;
    ads.watchSeconds = settings.AD_SIM_WATCH_SECONDS;
    ads.testMode = settings.AD_SIM_TEST_MODE;
    ads.warmStart = settings.AD_SIM_WARM_START;
    return config;
}

const ServiceConfig& ServiceConfig::Of(eng::Engine& engine) {
    if (const ServiceConfig* given = engine.Provided<ServiceConfig>()) return *given;
    ServiceConfig defaults = From(Settings{});
    // Set after From, which would otherwise overwrite it with AD_SIM_TEST_MODE.
    defaults.adBehaviour.testMode = true;
    return engine.Provide(std::move(defaults));
}

}  // namespace QVBaseCore
