/*
 * Makes copies of a template at a steady pace measured in fixed steps. Start checks the settings
 * and switches the component off if one is unusable. After that, FixedUpdate compares the copies
 * due so far with the copies made, and Spawn makes up the difference.
 */
#include "gameplay/TemplateSpawner.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace QVBaseCore {

void TemplateSpawner::Reflect(eng::FieldVisitor& v) {
    v.Field("mTemplate", mTemplate);
    v.Field("interval", interval);
    v.Field("maxCount", maxCount);
    v.Field("spread", spread);
}

void TemplateSpawner::Start() {
    std::string problem;
    // Only the first problem found is reported. The negated test also catches a NaN interval,
    // which interval <= 0 would let through.
    if (!mTemplate)
        problem = "has no template";
    else if (!(interval > 0))
        problem = "needs an interval above 0, not " + std::to_string(interval);
    else if (maxCount < 0)
        problem = "needs a maxCount of 0 or more, not " + std::to_string(maxCount);
    if (problem.empty()) return;
    eng::Log::Error("the spawner on " + gameObject()->name() + " " + problem + "; it stays off");
    SetEnabled(false);
}

void TemplateSpawner::FixedUpdate() {
    if (!enabled()) return;
    // Time as a count of fixed steps, so the copies due never drift with summed rounding; the
    // small slack lets a copy due exactly on a step (15 steps of 0.02 s for 0.3 s) land there.
    ++steps_;
    const double elapsed = static_cast<double>(steps_) * eng::Time::fixedDeltaTime;
    // An interval shorter than a step makes several copies due at once: 0.01 s with steps of 0.02
    // s gives two a step.
    const long long due = static_cast<long long>(std::floor(elapsed / interval + 1e-6));
    while (spawned_ < due && (maxCount == 0 || spawned_ < maxCount)) Spawn();
}

void TemplateSpawner::Spawn() {
    eng::GameObject* copy = eng::TemplateLoader::Clone(*mTemplate, gameObject());
    if (!copy)
        throw std::runtime_error("the spawner on " + gameObject()->name() + " could not copy " +
                                 mTemplate->name());
    // Counted only once the clone exists, so spawned_ never includes a failed copy.
    ++spawned_;
    eng::Vec3 at = transform().position();
    if (spread > 0) at.x += eng::Engine::Current().random().Range(-spread, spread);
    copy->transform().SetPosition(at);
    copy->SetActive(true);
}

}  // namespace QVBaseCore
