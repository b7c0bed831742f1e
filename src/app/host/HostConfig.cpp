/*
 * Builds a windowless configuration by setting three fields and leaving the others at their
 * defaults.
 */
#include "app/host/HostConfig.h"

#include "app/GameIdentity.h"

namespace QVBaseCore {

HostConfig HostConfig::Headless(uint32_t seed) {
    HostConfig config;
    config.identity = GameIdentity::Get();
    config.options.headless = true;
    config.seed = seed;
    return config;
}

}  // namespace QVBaseCore
