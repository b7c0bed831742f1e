#pragma once
// An engine with every component registered, the shipped assets and a fresh effect pool:
// the setting of the effect pool's tests and of the components that play from it.
#include <gtest/gtest.h>

#include "app/host/GameComponents.h"
#include "effects/QVEffictManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/scene/Engine.h"

struct EffectPoolFixture : ::testing::Test {
    eng::Engine engine;
    QVBaseCore::QVEffictManager& pool;
    EffectPoolFixture()
        : pool((QVBaseCore::QVEffictManager::Depose(), QVBaseCore::QVEffictManager::instance())) {
        static const bool registered = [] {
            eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
            QVBaseCore::RegisterGameComponents(eng::ComponentRegistry::Global());
            return true;
        }();
        (void)registered;
        eng::Resources::SetRoot(BC_SOURCE_ASSETS);
    }
    ~EffectPoolFixture() override { QVBaseCore::QVEffictManager::Depose(); }
    void Seconds(double s) {
        for (int i = static_cast<int>(s * 60 + 0.5); i > 0; --i) engine.Frame(1.0 / 60);
    }
};
