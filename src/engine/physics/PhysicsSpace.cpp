#include "engine/physics/PhysicsSpace.h"

// Chipmunk's internals, for removing many shapes in one pass (RemoveTogether); the header has
// no C++ guard of its own.
extern "C" {
#include <chipmunk/chipmunk_private.h>
}

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <stdexcept>
#include <unordered_set>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {

PhysicsSpace* g_space = nullptr;

// Fewer removals than this at once go through Chipmunk's own calls.
constexpr size_t kFewRemovals = 8;

// Rounds of delivery per step: each round delivers the exits caused by removals that the
// previous round's handlers asked for. A chain longer than this waits for the next step.
constexpr int kMaxDeliveryRounds = 8;

}  // namespace

void PhysicsSpace::Unlist(std::vector<PhysicsBody*>& list, PhysicsBody& body) {
    PhysicsBody* last = list.back();
    list[static_cast<size_t>(body.slot_)] = last;
    last->slot_ = body.slot_;
    list.pop_back();
    body.slot_ = -1;
}

namespace {

void ForEachObject(GameObject& go, const std::function<void(GameObject&)>& fn) {
    fn(go);
    for (size_t i = 0; i < go.childCount(); ++i) ForEachObject(*go.child(i), fn);
}

// A Chipmunk built without NDEBUG (as Debian builds it) prints a two-line banner on stdout
// when the first space is made; stdout is the run's report, so the banner goes to /dev/null.
cpSpace* NewSpaceQuietly() {
    static bool bannerDone = false;
    if (bannerDone) return cpSpaceNew();
    bannerDone = true;
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved < 0 || null < 0 || ::dup2(null, STDOUT_FILENO) < 0) {
        if (saved >= 0) ::close(saved);
        if (null >= 0) ::close(null);
        return cpSpaceNew();
    }
    cpSpace* space = cpSpaceNew();
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    ::close(null);
    return space;
}

}  // namespace

PhysicsSpace::PhysicsSpace(const PhysicsSettings& settings) : settings_(settings) {
    if (g_space) throw std::logic_error("only one physics world may exist at a time");
    space_ = NewSpaceQuietly();
    cpSpaceSetIterations(space_, settings_.iterations);
    cpSpaceSetCollisionSlop(space_, settings_.collisionSlop);
    cpSpaceSetSleepTimeThreshold(space_, settings_.sleepTimeThreshold);
    FitBroadPhase();
    SetGravity(settings_.gravity);
    cpCollisionHandler* h = cpSpaceAddWildcardHandler(space_, kTriggerType);
    h->beginFunc = &PhysicsSpace::TriggerBegin;
    h->separateFunc = &PhysicsSpace::TriggerSeparate;
    h->userData = this;
    g_space = this;
    AdoptScene();
}

PhysicsSpace::~PhysicsSpace() {
    for (Rigidbody* rb : pendingBodies_) rb->queued_ = false;
    for (Collider* c : pendingColliders_) c->queued_ = false;
    pendingBodies_.clear();
    pendingColliders_.clear();
    // Let go of everything still in the space, so components never touch a freed space.
    std::vector<Collider*> colliders;
    cpSpaceEachShape(
        space_,
        [](cpShape* shape, void* data) {
            auto* list = static_cast<std::vector<Collider*>*>(data);
            auto* c = static_cast<Collider*>(cpShapeGetUserData(shape));
            if (std::find(list->begin(), list->end(), c) == list->end()) list->push_back(c);
        },
        &colliders);
    for (Collider* c : colliders) c->Abandon();
    while (!dynamic_.empty()) RemoveBody(*dynamic_.back());
    while (!kinematic_.empty()) RemoveBody(*kinematic_.back());
    events_.clear();
    touching_.clear();
    cpSpaceFree(space_);
    g_space = nullptr;
}

PhysicsSpace* PhysicsSpace::Current() {
    return g_space;
}

void PhysicsSpace::AdoptScene() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    std::vector<GameObject*> roots;
    for (auto& r : engine->roots()) roots.push_back(r.get());
    for (GameObject* r : roots)
        ForEachObject(*r, [](GameObject& go) {
            for (auto& c : go.components())
                if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) rb->RequestSync();
        });
    for (GameObject* r : roots)
        ForEachObject(*r, [](GameObject& go) {
            for (auto& c : go.components())
                if (auto* col = dynamic_cast<Collider*>(c.get())) col->RequestSync();
        });
}

Vec3 PhysicsSpace::gravity() const {
    const cpVect g = cpSpaceGetGravity(space_);
    return {static_cast<float>(g.x), static_cast<float>(g.y), 0};
}

void PhysicsSpace::SetGravity(Vec3 g) {
    cpSpaceSetGravity(space_, cpv(g.x, g.y));
}

void PhysicsSpace::QueueSync(Rigidbody* body) {
    if (body->queued_) return;
    body->queued_ = true;
    pendingBodies_.push_back(body);
}

void PhysicsSpace::QueueSync(Collider* collider) {
    if (collider->queued_) return;
    collider->queued_ = true;
    pendingColliders_.push_back(collider);
}

void PhysicsSpace::CancelSync(const void* member) {
    std::erase(pendingBodies_, member);
    std::erase(pendingColliders_, member);
}

void PhysicsSpace::AddBody(PhysicsBody& body) {
    if (body.inSpace_) return;
    FlushRemovals();
    cpSpaceAddBody(space_, body.body());
    body.inSpace_ = true;
    auto& list = body.following() ? kinematic_ : dynamic_;
    body.slot_ = static_cast<int>(list.size());
    list.push_back(&body);
}

void PhysicsSpace::RemoveBody(PhysicsBody& body) {
    if (!body.inSpace_) return;
    if (batching_)
        leavingBodies_.push_back(body.body());
    else
        cpSpaceRemoveBody(space_, body.body());
    body.inSpace_ = false;
    if (body.frozen_)
        --frozenCount_;  // listed nowhere; thawed before it comes back (Rigidbody::Sync)
    else
        Unlist(body.following() ? kinematic_ : dynamic_, body);
}

void PhysicsSpace::SetFrozen(PhysicsBody& body, bool frozen) {
    if (body.frozen_ == frozen || body.kind_ != PhysicsBody::Kind::Dynamic) return;
    if (frozen && !body.inSpace_) return;
    // A body whose removal is still batched is in Chipmunk's arrays: flush before retyping.
    FlushRemovals();
    body.frozen_ = frozen;
    if (frozen) {
        Unlist(dynamic_, body);
        cpBodySetType(body.body_, CP_BODY_TYPE_STATIC);  // also zeroes its velocity
        ++frozenCount_;
        return;
    }
    // Chipmunk sums the shapes' mass, which carry none of ours: the Rigidbody sets it again.
    cpBodySetType(body.body_, CP_BODY_TYPE_DYNAMIC);
    cpBodySetVelocityUpdateFunc(body.body_, &PhysicsBody::UpdateVelocity);
    if (!body.inSpace_) return;
    --frozenCount_;
    body.slot_ = static_cast<int>(dynamic_.size());
    dynamic_.push_back(&body);
}

void PhysicsSpace::SetBodyKind(PhysicsBody& body, PhysicsBody::Kind kind) {
    if (body.kind() == kind) return;
    FlushRemovals();
    if (!body.inSpace_) {
        body.SetKind(kind);
        return;
    }
    Unlist(body.following() ? kinematic_ : dynamic_, body);
    body.SetKind(kind);
    auto& list = body.following() ? kinematic_ : dynamic_;
    body.slot_ = static_cast<int>(list.size());
    list.push_back(&body);
}

void PhysicsSpace::AddShape(cpShape* shape) {
    FlushRemovals();
    cpSpaceAddShape(space_, shape);
    ++shapeCount_;
}

void PhysicsSpace::RemoveShape(cpShape* shape) {
    // Chipmunk reports the end of every contact of the shape here (trigger exits included).
    if (batching_)
        leavingShapes_.push_back(shape);
    else
        cpSpaceRemoveShape(space_, shape);
    --shapeCount_;
}

void PhysicsSpace::FlushRemovals() {
    if (leavingShapes_.empty() && leavingBodies_.empty()) return;
    std::vector<cpShape*> shapes;
    std::vector<cpBody*> bodies;
    shapes.swap(leavingShapes_);
    bodies.swap(leavingBodies_);
    // A few go the ordinary way; the single pass pays off for many.
    if (shapes.size() + bodies.size() < kFewRemovals) {
        for (cpShape* shape : shapes) cpSpaceRemoveShape(space_, shape);
        for (cpBody* body : bodies) cpSpaceRemoveBody(space_, body);
        return;
    }
    RemoveTogether(shapes, bodies);
}

void PhysicsSpace::RemoveTogether(const std::vector<cpShape*>& shapes,
                                  const std::vector<cpBody*>& bodies) {
    // What cpSpaceRemoveShape and cpSpaceRemoveBody do for one, done for all: wake what they
    // touch, end their contacts (reporting those that had begun), and take them out of the
    // spatial indexes and the body lists.
    struct Context {
        cpSpace* space;
        std::unordered_set<const cpShape*> shapes;
        std::unordered_set<const cpArbiter*> dropped;
    } ctx{space_, {shapes.begin(), shapes.end()}, {}};
    for (cpShape* shape : shapes) {
        cpBody* body = cpShapeGetBody(shape);
        if (cpBodyGetType(body) == CP_BODY_TYPE_STATIC)
            cpBodyActivateStatic(body, shape);
        else
            cpBodyActivate(body);
    }
    cpSpaceLock(space_);
    cpHashSetFilter(
        space_->cachedArbiters,
        [](void* element, void* data) -> cpBool {
            auto* arb = static_cast<cpArbiter*>(element);
            auto* c = static_cast<Context*>(data);
            if (!c->shapes.count(arb->a) && !c->shapes.count(arb->b)) return cpTrue;
            if (arb->state != CP_ARBITER_STATE_CACHED) {
                arb->state = CP_ARBITER_STATE_INVALIDATED;
                arb->handler->separateFunc(arb, c->space, arb->handler->userData);
            }
            cpArbiterUnthread(arb);
            c->dropped.insert(arb);
            cpArrayPush(c->space->pooledArbiters, arb);
            return cpFalse;
        },
        &ctx);
    cpSpaceUnlock(space_, cpTrue);
    auto filter = [](cpArray* list, auto gone) {
        int kept = 0;
        for (int i = 0; i < list->num; ++i)
            if (!gone(list->arr[i])) list->arr[kept++] = list->arr[i];
        list->num = kept;
    };
    filter(space_->arbiters,
           [&](void* arb) { return ctx.dropped.count(static_cast<cpArbiter*>(arb)) != 0; });
    for (cpShape* shape : shapes) {
        cpBody* body = cpShapeGetBody(shape);
        cpBodyRemoveShape(body, shape);
        cpSpatialIndexRemove(cpBodyGetType(body) == CP_BODY_TYPE_STATIC ? space_->staticShapes
                                                                        : space_->dynamicShapes,
                             shape, shape->hashid);
        shape->space = nullptr;
        shape->hashid = 0;
    }
    const std::unordered_set<const void*> gone(bodies.begin(), bodies.end());
    for (cpBody* body : bodies) cpBodyActivate(body);
    for (cpArray* list : {space_->dynamicBodies, space_->staticBodies})
        filter(list, [&](void* body) { return gone.count(body) != 0; });
    for (cpBody* body : bodies) body->space = nullptr;
}

void PhysicsSpace::FitBroadPhase() {
    if (!settings_.spatialHash) return;
    const auto above = static_cast<size_t>(std::max(0, settings_.hashAboveShapes));
    if (hashCells_ == 0 && shapeCount_ < above) return;
    if (hashCells_ != 0 && shapeCount_ < above / 2) {
        UseTree();
        return;
    }
    const size_t least = static_cast<size_t>(std::max(1, settings_.hashMinCells));
    const size_t wanted =
        shapeCount_ * static_cast<size_t>(std::max(1, settings_.hashCellsPerShape));
    const auto cells = static_cast<size_t>(hashCells_);
    // Sized with room to double; rebuilt only when the shapes outgrow that or fall to a quarter
    // of it, so a level that pours and recycles balls rebuilds a few times, not every step.
    if (cells != 0 && wanted <= cells && (wanted * 4 > cells || cells <= least)) return;
    hashCells_ = static_cast<int>(
        std::min<size_t>(std::max(least, wanted * 2), std::numeric_limits<int>::max()));
    // Makes new tables and moves every shape over: about as much work as one step's reindex.
    cpSpaceUseSpatialHash(space_, settings_.hashCellSize, hashCells_);
}

void PhysicsSpace::UseTree() {
    // What cpSpaceUseSpatialHash does, with Chipmunk's default trees (it has no call for them).
    auto bb = [](void* shape) { return cpShapeGetBB(static_cast<cpShape*>(shape)); };
    cpSpatialIndex* statics = cpBBTreeNew(bb, nullptr);
    cpSpatialIndex* dynamics = cpBBTreeNew(bb, statics);
    // The tree fattens a moving shape's box along its velocity, as the space's own does.
    cpBBTreeSetVelocityFunc(dynamics, [](void* shape) {
        return cpBodyGetVelocity(cpShapeGetBody(static_cast<cpShape*>(shape)));
    });
    auto copy = [](void* shape, void* index) {
        auto* s = static_cast<cpShape*>(shape);
        cpSpatialIndexInsert(static_cast<cpSpatialIndex*>(index), s, s->hashid);
    };
    cpSpatialIndexEach(space_->staticShapes, copy, statics);
    cpSpatialIndexEach(space_->dynamicShapes, copy, dynamics);
    cpSpatialIndexFree(space_->staticShapes);
    cpSpatialIndexFree(space_->dynamicShapes);
    space_->staticShapes = statics;
    space_->dynamicShapes = dynamics;
    hashCells_ = 0;
}

void PhysicsSpace::FixedStep(float dt) {
    ApplyPending();
    FitBroadPhase();
    double sweep = 0;
    for (size_t i = 0; i < kinematic_.size(); ++i) {
        kinematic_[i]->PreStep(dt, settings_.teleportDistance, settings_.teleportAngle);
        sweep = std::max(sweep, kinematic_[i]->Sweep(dt));
    }
    for (size_t i = 0; i < dynamic_.size(); ++i)
        if (dynamic_[i]->PreStep(dt, settings_.teleportDistance, settings_.teleportAngle))
            dynamic_[i]->rigidbody()->OnTeleported();

    // Kinematic velocities stay as set, so the substeps together still carry each follower
    // exactly to its transform's pose.
    int substeps = 1;
    if (settings_.kinematicSweepStep > 0 && sweep > settings_.kinematicSweepStep)
        substeps = std::clamp(static_cast<int>(std::ceil(sweep / settings_.kinematicSweepStep)), 1,
                              std::max(1, settings_.maxSubsteps));
    for (int i = 0; i < substeps; ++i) cpSpaceStep(space_, dt / substeps);

    for (PhysicsBody* body : dynamic_) body->WriteBack();
    DeliverTriggers();
}

void PhysicsSpace::ApplyPending() {
    // Bodies first, so colliders queued in the same batch find them in their final state.
    while (!pendingBodies_.empty() || !pendingColliders_.empty()) {
        std::vector<Rigidbody*> bodies;
        bodies.swap(pendingBodies_);
        // Bodies leaving take their shapes out with them: one flush for all of them, before
        // the colliders (which free the shapes of deactivated objects) are synced.
        batching_ = true;
        for (Rigidbody* rb : bodies) {
            rb->queued_ = false;
            rb->Sync();
        }
        batching_ = false;
        FlushRemovals();
        std::vector<Collider*> colliders;
        colliders.swap(pendingColliders_);
        for (Collider* c : colliders) {
            c->queued_ = false;
            c->Sync();
        }
    }
}

cpBool PhysicsSpace::TriggerBegin(cpArbiter* arb, cpSpace*, cpDataPointer data) {
    CP_ARBITER_GET_SHAPES(arb, trigger, other);
    // Two triggers don't report each other, nor do two bodies that nothing moves but scripts.
    if (cpShapeGetSensor(other)) return cpFalse;
    if (cpBodyGetType(cpShapeGetBody(trigger)) != CP_BODY_TYPE_DYNAMIC &&
        cpBodyGetType(cpShapeGetBody(other)) != CP_BODY_TYPE_DYNAMIC)
        return cpFalse;
    auto* self = static_cast<PhysicsSpace*>(data);
    auto* t = static_cast<Collider*>(cpShapeGetUserData(trigger));
    auto* o = static_cast<Collider*>(cpShapeGetUserData(other));
    // Marks the contact as reported, so its end is reported too.
    cpArbiterSetUserData(arb, self);
    self->events_.push_back({Ref<Collider>(t), Ref<Collider>(o), true});
    return cpTrue;
}

void PhysicsSpace::TriggerSeparate(cpArbiter* arb, cpSpace*, cpDataPointer data) {
    if (!cpArbiterGetUserData(arb)) return;
    cpArbiterSetUserData(arb, nullptr);
    CP_ARBITER_GET_SHAPES(arb, trigger, other);
    auto* self = static_cast<PhysicsSpace*>(data);
    auto* t = static_cast<Collider*>(cpShapeGetUserData(trigger));
    auto* o = static_cast<Collider*>(cpShapeGetUserData(other));
    self->events_.push_back({Ref<Collider>(t), Ref<Collider>(o), false});
}

void PhysicsSpace::DeliverTriggers() {
    for (int round = 0; round < kMaxDeliveryRounds && !events_.empty(); ++round) {
        delivering_.swap(events_);
        for (const TriggerEvent& e : delivering_) Deliver(e);
        delivering_.clear();
        ApplyPending();
    }
}

void PhysicsSpace::Deliver(const TriggerEvent& e) {
    const std::pair<const Collider*, const Collider*> key{e.trigger.GetUnchecked(),
                                                          e.other.GetUnchecked()};
    Collider* t = e.trigger.Get();
    Collider* o = e.other.Get();
    if (e.enter) {
        if (!t || !o || !t->isActiveAndEnabled() || !o->isActiveAndEnabled()) return;
        if (!touching_.insert(key).second) return;
        t->gameObject()->SendTriggerEnter(*o);
        // The first handler may have destroyed the other collider.
        if (o->IsAlive() && t->IsAlive()) o->gameObject()->SendTriggerEnter(*t);
    } else {
        if (touching_.erase(key) == 0) return;
        if (!t || !o) return;
        t->gameObject()->SendTriggerExit(*o);
        if (o->IsAlive() && t->IsAlive()) o->gameObject()->SendTriggerExit(*t);
    }
}

}  // namespace eng
