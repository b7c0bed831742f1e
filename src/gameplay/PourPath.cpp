/*
 * Predicts the polyline a poured ball follows through a view and reads points off it. Walls
 * flattens the view's colliders into world-space segments with a thickness, Trace marches one ball
 * through that list in fixed time steps, and At finds a point by its share of the length. The list
 * is a snapshot, so colliders moved or switched off after Walls has run are not noticed by Trace.
 * Distances are measured in x and y alone; z is only carried along. Nothing is kept between calls.
 */
#include "gameplay/PourPath.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/SegmentChainCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace QVBaseCore {

namespace {

using eng::Vec3;

float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y;
}

float Length(Vec3 v) {
    return std::sqrt(Dot(v, v));
}

// The point of segment a-b nearest to p, as the fraction along it.
float Nearest(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab{b.x - a.x, b.y - a.y, 0};
    const float len2 = Dot(ab, ab);
    // A peg's two ends coincide, so its squared length is 0: returning here picks the end a and
    // avoids dividing by zero.
    if (len2 <= 0) return 0;
    // The clamp keeps the nearest point on the segment. For a (0,0), b (4,0) and p (5,1) the
    // quotient is 20 / 16 = 1.25, cut to 1, so the distance is measured to b.
    return std::clamp(Dot({p.x - a.x, p.y - a.y, 0}, ab) / len2, 0.0f, 1.0f);
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

float Distance(Vec3 p, const PourPath::Wall& w) {
    const Vec3 q = Lerp(w.a, w.b, Nearest(p, w.a, w.b));
    return Length({p.x - q.x, p.y - q.y, 0});
}

void AddWalls(eng::GameObject& node, std::vector<PourPath::Wall>& out) {
    // Leaving here also skips the children, so a switched-off node hides its whole subtree.
    if (!node.activeSelf()) return;
    const eng::Transform& t = node.transform();
    // Radii don't pass through TransformPoint and are scaled by hand; abs keeps them positive on a
    // mirrored node.
    const float scale = std::abs(t.lossyScale().x);
    for (auto& c : node.components()) {
        auto* collider = dynamic_cast<eng::Collider*>(c.get());
        if (!collider || !collider->enabled() || collider->isTrigger) continue;
        if (auto* chain = dynamic_cast<eng::SegmentChainCollider*>(collider)) {
            const auto& p = chain->points;
            // Four points give 3 segments when open and 4 when looped, the last running back to
            // point 0. The test for fewer than 2 points also keeps size() - 1 from wrapping round
            // on an empty chain.
            const size_t n = p.size() < 2 ? 0 : chain->loop ? p.size() : p.size() - 1;
            for (size_t i = 0; i < n; ++i) {
                const Vec3 a = t.TransformPoint(p[i] + chain->offset);
                const Vec3 b = t.TransformPoint(p[(i + 1) % p.size()] + chain->offset);
                out.push_back({a, b, chain->radius * scale, true});
            }
        } else if (auto* box = dynamic_cast<eng::BoxCollider*>(collider)) {
            const float hx = box->size.x / 2, hy = box->size.y / 2;
            // The corners go round the outline, so each one and the next form an edge; the box
            // becomes four edges of no thickness.
            const Vec3 corners[] = {{-hx, -hy, 0}, {hx, -hy, 0}, {hx, hy, 0}, {-hx, hy, 0}};
            for (int i = 0; i < 4; ++i)
                out.push_back({t.TransformPoint(corners[i] + box->offset),
                               t.TransformPoint(corners[(i + 1) % 4] + box->offset), 0, false});
        } else if (auto* circle = dynamic_cast<eng::CircleCollider*>(collider)) {
            const Vec3 at = t.TransformPoint(circle->offset);
            out.push_back({at, at, circle->radius * scale, false});
        }
    }
    for (size_t i = 0; i < node.childCount(); ++i) AddWalls(*node.child(i), out);
}

}  // namespace

std::vector<PourPath::Wall> PourPath::Walls(eng::GameObject& view) {
    std::vector<Wall> walls;
    AddWalls(view, walls);
    return walls;
}

std::vector<Vec3> PourPath::Trace(Vec3 from, Vec3 velocity, Vec3 gravity, float floorY,
                                  const std::vector<Wall>& walls, Body body) {
    std::vector<Vec3> path{from};
    const float dt = eng::Time::fixedDeltaTime;
    // Drag as the share of speed kept per step; a drag of 0 gives 1.
    const float damping = std::exp(-body.drag * dt);
    const float g = Length(gravity);
    // Walls the ball stands in (the cup's mouth over a wall's end, the end of the slope it
    // has just rolled off) can't stop it until it has left them.
    std::vector<bool> ignored(walls.size());
    for (size_t i = 0; i < walls.size(); ++i)
        ignored[i] = Distance(from, walls[i]) <= walls[i].radius + body.radius;
    Vec3 p = from, v = velocity;
    float seconds = 0;
    int rolls = 0;
    while (seconds < kMaxSeconds) {
        // The position moves with the velocity already updated for this step, so this expression
        // and the one for v must stay the same. At rest under gravity -10, a step of 0.02 s gives
        // v.y -0.2 and a fall of 0.004.
        const Vec3 next{p.x + (v.x * damping + gravity.x * dt) * dt,
                        p.y + (v.y * damping + gravity.y * dt) * dt, p.z};
        v = {v.x * damping + gravity.x * dt, v.y * damping + gravity.y * dt, 0};
        seconds += dt;
        // The first wall met along the step, in sub-steps shorter than a quarter of the ball.
        const int parts =
            std::max(1, static_cast<int>(std::ceil(Length({next.x - p.x, next.y - p.y, 0}) /
                                                   (body.radius * 0.25f))));
        const Wall* hit = nullptr;
        Vec3 at = next;
        // With a radius of 0.06, a step 0.1 long is cut into 7 parts (0.1 / 0.015, rounded up), so
        // a thin wall isn't jumped over.
        for (int k = 1; k <= parts && !hit; ++k) {
            at = Lerp(p, next, static_cast<float>(k) / static_cast<float>(parts));
            for (size_t i = 0; i < walls.size(); ++i) {
                const bool touching = Distance(at, walls[i]) <= walls[i].radius + body.radius;
                if (ignored[i]) {
                    // From the next sub-step on, this wall can stop the ball again.
                    if (!touching) ignored[i] = false;
                    continue;
                }
                if (touching) {
                    hit = &walls[i];
                    break;
                }
            }
            if (at.y <= floorY) break;
        }
        // The floor is tested before the hit, so it wins when both are reached at once. The last
        // point is cut back to the floor: from y 1 to y -1 with the floor at 0, t is 0.5.
        if (at.y <= floorY) {
            const float t = p.y > at.y ? (p.y - floorY) / (p.y - at.y) : 0;
            path.push_back(Lerp(p, at, t));
            return path;
        }
        p = at;
        if (!hit) {
            path.push_back(p);
            continue;
        }
        path.push_back(p);
        // Only walls that roll are counted; meeting a ninth one ends the path at the contact point
        // just added.
        if (!hit->rolls || ++rolls > kMaxRolls) return path;
        // Down along the surface: its direction, lower end first.
        Vec3 d{hit->b.x - hit->a.x, hit->b.y - hit->a.y, 0};
        const float len = Length(d);
        if (len <= 0) return path;
        d = {d.x / len, d.y / len, 0};
        // After this d points to the lower end and sine can't be negative: (0.6, 0.8) becomes
        // (-0.6, -0.8), with sine 0.8.
        if (d.y > 0) d = {-d.x, -d.y, 0};
        const float sine = -d.y;
        if (sine < kFlatSine) return path;
        // The ball keeps only its speed along the surface, and rolls to the lower end with
        // the acceleration of a disc rolling (or sliding, on a steep slope) down it.
        const Vec3 low = hit->a.y < hit->b.y ? hit->a : hit->b;
        const Vec3 q = Lerp(hit->a, hit->b, Nearest(p, hit->a, hit->b));
        // The ball's offset from the segment is kept for the whole roll, so it leaves the lower
        // end on the side it landed on.
        const Vec3 offset{p.x - q.x, p.y - q.y, 0};
        float rest = Length({low.x - q.x, low.y - q.y, 0});
        // Speed directed up the slope counts as none: the ball starts rolling down from rest.
        float speed = std::max(0.0f, Dot(v, d));
        const float accel = g * sine * (2.0f / 3.0f);
        // The roll draws on the same time budget as the flight. It only works out the speed gained
        // and the time spent; the end point comes from the segment itself, so overshoot in the
        // last step doesn't matter.
        while (rest > 0 && seconds < kMaxSeconds) {
            speed = speed * damping + accel * dt;
            rest -= speed * dt;
            seconds += dt;
        }
        const Vec3 end{low.x + offset.x, low.y + offset.y, p.z};
        if (end.y <= floorY) {
            const float t = p.y > end.y ? (p.y - floorY) / (p.y - end.y) : 0;
            path.push_back(Lerp(p, end, t));
            return path;
        }
        p = end;
        v = {d.x * speed, d.y * speed, 0};
        path.push_back(p);
        // Off the lower end: the slope left behind is still within reach for a step.
        ignored[static_cast<size_t>(hit - walls.data())] = true;
    }
    return path;
}

Vec3 PourPath::At(const std::vector<Vec3>& path, float fraction) {
    if (path.empty()) return {};
    float total = 0;
    for (size_t i = 1; i < path.size(); ++i)
        total += Length({path[i].x - path[i - 1].x, path[i].y - path[i - 1].y, 0});
    float want = std::clamp(fraction, 0.0f, 1.0f) * total;
    for (size_t i = 1; i < path.size(); ++i) {
        const float step = Length({path[i].x - path[i - 1].x, path[i].y - path[i - 1].y, 0});
        // Requiring step > 0 passes over repeated points, where want 0 would give 0 / 0. With
        // segments of 3 and 1 and fraction 0.875, want is 3.5: 0.5 is left after the first,
        // halfway along the second.
        if (want <= step && step > 0) return Lerp(path[i - 1], path[i], want / step);
        want -= step;
    }
    // Reached by a path of a single point, or when rounding leaves a little of want over.
    return path.back();
}

}  // namespace QVBaseCore
