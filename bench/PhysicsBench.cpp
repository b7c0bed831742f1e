// The physics step of the bottom view under load: a stream of balls from the pour falling
// through the pegs and gates of a real level (Level-L4) onto the pile in the bottom cup, with
// balls that spill past the cup put back at the pour. Reports the median fixed step of the
// engine's PhysicsWorld and of a raw Chipmunk space built from the same bodies and shapes and
// stepped in the same loop, and their ratio.
#include <benchmark/benchmark.h>
#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "BenchSupport.h"
#include "RawSpace.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsSpace.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SegmentChainCollider.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

using Clock = std::chrono::steady_clock;
using eng::GameObject;
using eng::Vec3;

constexpr const char* kLevel = "Prefabs/Level/Level-L4";
constexpr double kDt = eng::Time::fixedDeltaTime;
constexpr double kBallRadius = 0.06;  // the ball template: radius 2 at scale 0.03
constexpr int kWarmupSteps = 100;
constexpr int kMeasuredSteps = 200;

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Whether a non-sensor shape lies within `clearance` of `p`.
bool Blocked(cpSpace* space, cpVect p, double clearance) {
    bool hit = false;
    cpSpacePointQuery(
        space, p, clearance, CP_SHAPE_FILTER_ALL,
        [](cpShape* shape, cpVect, cpFloat, cpVect, void* data) {
            if (!cpShapeGetSensor(shape)) *static_cast<bool*>(data) = true;
        },
        &hit);
    return hit;
}

// Where balls start: the pile fills the bottom cup row by row from its floor, the stream
// fills the view from the pour height down (then above it) on a jittered grid.
struct Layout {
    std::vector<cpVect> pile, stream;
    double rim = 0;  // height of the cup's rim
};

Layout Place(cpSpace* space, GameObject& level, int count, std::mt19937& rng) {
    GameObject* shellObject = level.Find("BottomCup/Shell");
    GameObject* pour = level.Find("CupPos");
    if (!shellObject || !pour)
        throw std::runtime_error("the level has no BottomCup/Shell or CupPos");
    auto* shell = shellObject->GetComponent<eng::SegmentChainCollider>();
    if (!shell || shell->points.size() < 4) throw std::runtime_error("the cup shell is not a U");
    // The rim is the first and last point; the cells of the pile go between the two sides
    // (first and last segment) wherever the shell leaves room.
    std::vector<Vec3> p;
    for (const Vec3& q : shell->points) p.push_back(shellObject->transform().TransformPoint(q));
    const Vec3 leftTop = p[0], leftLow = p[1], rightLow = p[p.size() - 2], rightTop = p.back();
    double floor = leftTop.y;
    for (const Vec3& q : p) floor = std::min<double>(floor, q.y);
    auto along = [](Vec3 a, Vec3 b, double y) {
        return a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
    };

    Layout out;
    out.rim = std::min(leftTop.y, rightTop.y);
    const double row = kBallRadius * std::sqrt(3.0) + 0.002, pitch = 2 * kBallRadius + 0.004;
    // About a quarter of the balls rest in the cup, as far as it holds them.
    const int pileWanted = std::min(count, count / 4 + 250);
    int r = 0;
    for (double y = floor + kBallRadius; y < leftTop.y - kBallRadius; y += row, ++r) {
        const double left = along(leftTop, leftLow, y), right = along(rightTop, rightLow, y);
        for (double x = left + (r % 2) * pitch / 2; x <= right; x += pitch)
            if (static_cast<int>(out.pile.size()) < pileWanted &&
                !Blocked(space, cpv(x, y), kBallRadius + 0.002))
                out.pile.push_back(cpv(x, y));
    }
    std::uniform_real_distribution<double> jitter(-0.01, 0.01);
    const double top = pour->transform().position().y, bottom = leftTop.y + 0.3, cell = 0.135;
    auto tryCell = [&](double x, double y) {
        const cpVect c = cpv(x + jitter(rng), y + jitter(rng));
        if (!Blocked(space, c, kBallRadius + 0.01)) out.stream.push_back(c);
    };
    const int streamWanted = count - static_cast<int>(out.pile.size());
    for (double y = top; y > bottom && static_cast<int>(out.stream.size()) < streamWanted;
         y -= cell)
        for (double x = -3.0; x <= 3.0 && static_cast<int>(out.stream.size()) < streamWanted;
             x += cell)
            tryCell(x, y);
    for (double y = top + cell; static_cast<int>(out.stream.size()) < streamWanted; y += cell)
        for (double x = -3.0; x <= 3.0 && static_cast<int>(out.stream.size()) < streamWanted;
             x += cell)
            tryCell(x, y);
    return out;
}

// Keeps the stream flowing: a stream ball (index `first` on) that left the view (past the cup
// into the gap by the walls) or came to rest in the cup goes back to the pour. Pile balls stay.
template <class Get, class Put>
int Recycle(size_t first, size_t count, double rim, Get get, Put put, std::mt19937& rng) {
    std::uniform_real_distribution<double> x(-1, 1), y(5.0, 5.8);
    int moved = 0;
    for (size_t i = first; i < count; ++i) {
        cpVect p, v;
        get(i, p, v);
        if (p.y < -5.9 || std::fabs(p.x) > 3.4 || (p.y < rim && cpvlength(v) < 0.3)) {
            put(i, cpv(x(rng), y(rng)));
            ++moved;
        }
    }
    return moved;
}

void BM_BottomViewPhysicsStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
    eng::PhysicsSettings settings;
    settings.spatialHash = state.range(1) != 0;
    settings.hashAboveShapes = 0;  // the hash at every count, to compare the two

    eng::Engine engine;
    engine.SetDrawEnabled(false);
    auto& world = engine.AddSystem<eng::PhysicsWorld>(settings);
    GameObject* level = eng::TemplateLoader::Instantiate(
        benchsupport::Filtered(benchsupport::LoadTemplate(kLevel), benchsupport::IsPhysics),
        nullptr, kLevel);
    nlohmann::json ballTree = benchsupport::Filtered(
        benchsupport::Child(benchsupport::Child(benchsupport::LoadScene("Main"), "BallManager"),
                            "Ball"),
        benchsupport::IsPhysics);
    ballTree["active"] = true;
    ballTree.erase("children");
    world.FixedStep(kDt);  // puts the level's shapes into the space

    std::mt19937 rng(7);
    const Layout layout = Place(world.space().handle(), *level, count, rng);
    std::vector<eng::Rigidbody*> balls;
    auto add = [&](cpVect at, Vec3 velocity) {
        GameObject* ball = eng::TemplateLoader::Instantiate(ballTree, nullptr, "Ball");
        ball->transform().SetPosition({static_cast<float>(at.x), static_cast<float>(at.y)});
        auto* rb = ball->GetComponent<eng::Rigidbody>();
        rb->SetVelocity(velocity);
        balls.push_back(rb);
    };
    for (cpVect p : layout.pile) add(p, {});
    for (cpVect p : layout.stream) add(p, {0, -1.5f});
    if (static_cast<int>(balls.size()) != count) {
        state.SkipWithError("the view holds fewer balls than asked for");
        return;
    }

    const Vec3 pourVelocity{0, -1.5f};
    auto recycleEngine = [&] {
        return Recycle(
            layout.pile.size(), balls.size(), layout.rim,
            [&](size_t i, cpVect& p, cpVect& v) {
                const Vec3 at = balls[i]->transform().position(), vel = balls[i]->velocity();
                p = cpv(at.x, at.y);
                v = cpv(vel.x, vel.y);
            },
            [&](size_t i, cpVect p) {
                balls[i]->transform().SetPosition(
                    {static_cast<float>(p.x), static_cast<float>(p.y)});
                balls[i]->SetVelocity(pourVelocity);
            },
            rng);
    };
    for (int i = 0; i < kWarmupSteps; ++i) {
        recycleEngine();
        world.FixedStep(kDt);
    }

    benchsupport::RawSpace raw(world, {});
    std::vector<cpBody*> rawBalls;  // in the order of `balls`
    for (eng::Rigidbody* rb : balls) rawBalls.push_back(raw.CopyOf(rb->body().body()));
    std::mt19937 rawRng(7);

    std::vector<double> engineSteps, rawSteps;
    int recycled = 0;
    for (auto _ : state) {
        recycled += recycleEngine();
        const auto t0 = Clock::now();
        world.FixedStep(kDt);
        const auto t1 = Clock::now();
        Recycle(
            layout.pile.size(), rawBalls.size(), layout.rim,
            [&](size_t i, cpVect& p, cpVect& v) {
                p = cpBodyGetPosition(rawBalls[i]);
                v = cpBodyGetVelocity(rawBalls[i]);
            },
            [&](size_t i, cpVect p) {
                cpBodySetPosition(rawBalls[i], p);
                cpBodySetVelocity(rawBalls[i], cpv(pourVelocity.x, pourVelocity.y));
            },
            rawRng);
        const auto t2 = Clock::now();
        cpSpaceStep(raw.space(), kDt);
        const auto t3 = Clock::now();
        engineSteps.push_back(Seconds(t0, t1));
        rawSteps.push_back(Seconds(t2, t3));
        state.SetIterationTime(Seconds(t0, t1));
    }
    const double engineMedian = benchsupport::Median(engineSteps);
    const double rawMedian = benchsupport::Median(rawSteps);
    int piled = 0;
    for (eng::Rigidbody* rb : balls) piled += rb->transform().position().y < layout.rim;
    state.counters["balls"] = count;
    state.counters["in_cup"] = piled;
    state.counters["recycled_per_step"] = static_cast<double>(recycled) / kMeasuredSteps;
    state.counters["step_ms"] = engineMedian * 1e3;
    state.counters["raw_step_ms"] = rawMedian * 1e3;
    state.counters["ratio"] = rawMedian > 0 ? engineMedian / rawMedian : 0;
}

// Arguments: balls in play, broad phase (1: spatial hash, the world's default; 0: Chipmunk's
// bounding-box tree).
BENCHMARK(BM_BottomViewPhysicsStep)
    ->ArgsProduct({{50, 200, 500, 2000, 5000}, {1, 0}})
    ->ArgNames({"balls", "hash"})
    ->Iterations(kMeasuredSteps)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
