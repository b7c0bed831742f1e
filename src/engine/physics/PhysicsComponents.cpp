/*
 * Hands the registry the rigid body and then the four colliders, one type per call, so a further
 * physics component needs its own line here to be registered with them.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SegmentChainCollider.h"

namespace eng {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<Rigidbody>();
    registry.Register<CircleCollider>();
    registry.Register<BoxCollider>();
    registry.Register<PolygonCollider>();
    registry.Register<SegmentChainCollider>();
}

}  // namespace eng
