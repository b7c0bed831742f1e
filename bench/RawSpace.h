#pragma once

// The benchmarks' reference for the physics step: a plain Chipmunk space holding copies of
// every body and shape of a world's space (the static shapes on its static body included),
// with the world's settings, stepped without any of the engine around it.

#include <chipmunk/chipmunk.h>

#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSpace.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SegmentChainCollider.h"

namespace benchsupport {

class RawSpace {
  public:
    struct Options {
        // The balls' drag: the engine keeps e^(-drag dt) of a velocity each step, the space's
        // damping keeps damping^dt. 0: no damping.
        float drag = 0;
        // Seconds at rest after which Chipmunk lets a group of touching bodies sleep
        // (infinite: the world's setting).
        double sleepAfter = INFINITY;
    };

    RawSpace(const eng::PhysicsWorld& world, Options options) {
        const eng::PhysicsSettings& s = world.settings();
        cpSpaceSetIterations(space_, s.iterations);
        cpSpaceSetCollisionSlop(space_, s.collisionSlop);
        cpSpaceSetSleepTimeThreshold(
            space_, std::isinf(options.sleepAfter) ? s.sleepTimeThreshold : options.sleepAfter);
        if (world.HashCells() > 0) cpSpaceUseSpatialHash(space_, s.hashCellSize, world.HashCells());
        cpSpaceSetGravity(space_, cpv(s.gravity.x, s.gravity.y));
        if (options.drag > 0)
            cpSpaceSetDamping(space_, std::exp(-static_cast<double>(options.drag)));
        std::vector<cpBody*> all;
        cpSpaceEachBody(
            world.space().handle(),
            [](cpBody* b, void* d) { static_cast<std::vector<cpBody*>*>(d)->push_back(b); }, &all);
        for (cpBody* b : all) copies_[b] = Copy(b);
        CopyShapes(cpSpaceGetStaticBody(world.space().handle()), cpSpaceGetStaticBody(space_));
    }
    ~RawSpace() {
        for (cpShape* s : shapes_) cpSpaceRemoveShape(space_, s), cpShapeFree(s);
        for (cpBody* b : bodies_) cpSpaceRemoveBody(space_, b), cpBodyFree(b);
        cpSpaceFree(space_);
    }
    RawSpace(const RawSpace&) = delete;
    RawSpace& operator=(const RawSpace&) = delete;

    cpSpace* space() const { return space_; }
    // The copy of one of the world's bodies.
    cpBody* CopyOf(cpBody* original) const { return copies_.at(original); }

  private:
    cpBody* Copy(cpBody* src) {
        cpBody* b = nullptr;
        switch (cpBodyGetType(src)) {
            case CP_BODY_TYPE_DYNAMIC:
                b = cpBodyNew(cpBodyGetMass(src), cpBodyGetMoment(src));
                break;
            case CP_BODY_TYPE_KINEMATIC:
                b = cpBodyNewKinematic();
                break;
            case CP_BODY_TYPE_STATIC:
                b = cpBodyNewStatic();
                break;
        }
        cpBodySetPosition(b, cpBodyGetPosition(src));
        cpBodySetAngle(b, cpBodyGetAngle(src));
        cpBodySetVelocity(b, cpBodyGetVelocity(src));
        cpBodySetAngularVelocity(b, cpBodyGetAngularVelocity(src));
        cpSpaceAddBody(space_, b);
        bodies_.push_back(b);
        CopyShapes(src, b);
        return b;
    }

    void CopyShapes(cpBody* from, cpBody* to) {
        struct Ctx {
            RawSpace* self;
            cpBody* to;
        } ctx{this, to};
        cpBodyEachShape(
            from,
            [](cpBody*, cpShape* s, void* d) {
                auto* c = static_cast<Ctx*>(d);
                c->self->CopyShape(s, c->to);
            },
            &ctx);
    }

    void CopyShape(cpShape* src, cpBody* to) {
        // The engine's collider tells the shape's kind.
        auto* owner = static_cast<eng::Collider*>(cpShapeGetUserData(src));
        cpShape* s = nullptr;
        if (dynamic_cast<eng::CircleCollider*>(owner)) {
            s = cpCircleShapeNew(to, cpCircleShapeGetRadius(src), cpCircleShapeGetOffset(src));
        } else if (dynamic_cast<eng::SegmentChainCollider*>(owner)) {
            s = cpSegmentShapeNew(to, cpSegmentShapeGetA(src), cpSegmentShapeGetB(src),
                                  cpSegmentShapeGetRadius(src));
        } else {
            std::vector<cpVect> v(static_cast<size_t>(cpPolyShapeGetCount(src)));
            for (size_t i = 0; i < v.size(); ++i)
                v[i] = cpPolyShapeGetVert(src, static_cast<int>(i));
            s = cpPolyShapeNewRaw(to, static_cast<int>(v.size()), v.data(),
                                  cpPolyShapeGetRadius(src));
        }
        cpShapeSetFriction(s, cpShapeGetFriction(src));
        cpShapeSetElasticity(s, cpShapeGetElasticity(src));
        cpShapeSetSensor(s, cpShapeGetSensor(src));
        cpSpaceAddShape(space_, s);
        shapes_.push_back(s);
    }

    cpSpace* space_ = cpSpaceNew();
    std::vector<cpBody*> bodies_;
    std::vector<cpShape*> shapes_;
    std::unordered_map<cpBody*, cpBody*> copies_;
};

}  // namespace benchsupport
