#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "app/AppOptions.h"
#include "data/Settings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AppIdentity.h"

namespace eng {
class Engine;
}  // namespace eng

namespace QVBaseCore {

// Everything the host builds an engine from, stated explicitly: who the game is, the
// settings file's values, what the command line asked for and the run's seed.
struct HostConfig {
    eng::AppIdentity identity;
    Settings settings;
    AppOptions options;
    // The engine's random seed (and the recorded run's).
    uint32_t seed = 0;
    // Headless, frames are drawn only for screenshots; this draws every one, as a window's
    // run does (benchmarks that time the drawing).
    bool drawEveryFrame = false;
    // False leaves the physics world out, and only it: a scene built in code whose bodies
    // tests move by hand (they keep the velocity given them) runs every other system in the
    // game's order.
    bool physicsWorld = true;
    // The physics world's tuning; the game's defaults unless a benchmark compares others.
    eng::PhysicsSettings physics;
    // Called with the engine and a system's name ("Input", "EventSystem", "PhysicsWorld",
    // "RenderSystem", "AudioSystem") right before and right after the host adds it:
    // benchmarks add their timing probes there. Empty in the program.
    using SystemHook = std::function<void(eng::Engine&, std::string_view system)>;
    SystemHook beforeSystem, afterSystem;

    // What tests and benchmarks run: the game's identity, the default settings, headless on
    // the virtual clock, with `seed`.
    static HostConfig Headless(uint32_t seed);
};

}  // namespace QVBaseCore
