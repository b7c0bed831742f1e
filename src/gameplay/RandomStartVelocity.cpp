/*
 * Draws one velocity at start and hands it to the Rigidbody on the same object; both checks come
 * before the generator is used, so an object that fails them takes no numbers from the seeded
 * sequence.
 */
#include "gameplay/RandomStartVelocity.h"

#include <string>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace QVBaseCore {

void RandomStartVelocity::Reflect(eng::FieldVisitor& v) {
    v.Field("minX", minX);
    v.Field("maxX", maxX);
    v.Field("minY", minY);
    v.Field("maxY", maxY);
}

void RandomStartVelocity::Start() {
    const std::string where = "the random start velocity on " + gameObject()->name();
    // Written as a negated <= so that a NaN limit fails too; equal limits pass, like the default y
    // range of 0 to 0.
    if (!(minX <= maxX) || !(minY <= maxY)) {
        eng::Log::Error(where + " has a range given the wrong way round");
        return;
    }
    auto* body = gameObject()->GetComponent<eng::Rigidbody>();
    if (!body) {
        eng::Log::Error(where + " finds no Rigidbody");
        return;
    }
    eng::Random& random = eng::Engine::Current().random();
    // x is drawn before y: the order is part of what a seed reproduces.
    const float x = random.Range(minX, maxX);
    const float y = random.Range(minY, maxY);
    body->SetVelocity({x, y, 0});
}

}  // namespace QVBaseCore
