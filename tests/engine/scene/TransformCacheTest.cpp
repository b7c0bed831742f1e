// The cached world values of transforms against a plain walk up the parent chain, on random
// trees that are moved, turned, scaled, re-parented and partly destroyed between queries.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

using eng::GameObject;
using eng::Transform;
using eng::Vec3;

// The world values recomputed from the local ones at every call, parents first.
struct Walk {
    // Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty); the defaults are the identity.
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    };
    // Scales first, then turns by the y and z angles added together: at 90 degrees with scale (2,
    // 3) the point (1, 0) goes to about (0, 2) before the offset. Results are compared bit for
    // bit, so even regrouping a sum here could break a match.
    static Affine Local(const Transform& t) {
        const Vec3 e = t.localEulerAngles(), s = t.localScale(), p = t.localPosition();
        const float rad = (e.z + e.y) * std::numbers::pi_v<float> / 180.0f;
        const float cs = std::cos(rad), sn = std::sin(rad);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
    }
    static Affine Matrix(const Transform& t) {
        const Affine l = Local(t);
        const Transform* p = t.parent();
        // Returned as it is, since multiplying by an identity parent could turn a -0 offset into 0
        // and change the bits.
        if (!p) return l;
        const Affine m = Matrix(*p);
        return {m.a * l.a + m.c * l.b,          m.b * l.a + m.d * l.b,
                m.a * l.c + m.c * l.d,          m.b * l.c + m.d * l.d,
                m.a * l.tx + m.c * l.ty + m.tx, m.b * l.tx + m.d * l.ty + m.ty};
    }
    // Depth only adds up; scale and rotation leave it alone. A root at -0 gives 0 here because of
    // the added 0.0f.
    static float Z(const Transform& t) {
        return t.localPosition().z + (t.parent() ? Z(*t.parent()) : 0.0f);
    }
    static Vec3 Point(const Transform& t, Vec3 l) {
        const Affine m = Matrix(t);
        return {m.a * l.x + m.c * l.y + m.tx, m.b * l.x + m.d * l.y + m.ty, Z(t) + l.z};
    }
    static Vec3 Inverse(const Transform& t, Vec3 w) {
        const Affine m = Matrix(t);
        const float det = m.a * m.d - m.b * m.c;
        // A zero scale in x or y flattens the plane, so no inverse exists and the answer is the
        // zero vector, z included.
        if (det == 0) return {};
        const float x = w.x - m.tx, y = w.y - m.ty;
        // With a = d = 0, b = 2 and c = -2 the determinant is 4, and an offset of (0, 2) comes
        // back as (1, 0).
        return {(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det, w.z - Z(t)};
    }
    static Vec3 Position(const Transform& t) {
        // An object's own turn and scale don't move its origin, so its local position goes through
        // the parent's matrix alone; a root keeps its exact bits, -0 included.
        return t.parent() ? Point(*t.parent(), t.localPosition()) : t.localPosition();
    }
    static Vec3 Euler(const Transform& t) {
        // Plain sums per axis, with no wrapping: 350 under 20 gives 370.
        return t.parent() ? Euler(*t.parent()) + t.localEulerAngles() : t.localEulerAngles();
    }
    static float Planar(const Transform& t) {
        return t.localPlanarAngle() + (t.parent() ? Planar(*t.parent()) : 0.0f);
    }
    static Vec3 Scale(const Transform& t) {
        if (!t.parent()) return t.localScale();
        const Vec3 p = Scale(*t.parent()), s = t.localScale();
        return {p.x * s.x, p.y * s.y, p.z * s.z};
    }
};

// Bit patterns, so that -0 differs from 0 and a NaN equals itself.
std::vector<uint32_t> Bits(std::initializer_list<Vec3> values, float extra) {
    std::vector<uint32_t> out;
    for (const Vec3& v : values)
        for (float f : {v.x, v.y, v.z}) out.push_back(std::bit_cast<uint32_t>(f));
    // Kept last: ExpectSameAsWalk takes the planar angle from the end of the list.
    out.push_back(std::bit_cast<uint32_t>(extra));
    return out;
}

// Both lists must name the same quantities in the same order. A failed ASSERT leaves only this
// function, so the caller's loop goes on.
void ExpectSameAsWalk(const Transform& t, Vec3 probe, const std::string& where) {
    const Transform::Pose pose = t.worldPose();
    const auto cached =
        Bits({t.position(), t.eulerAngles(), t.lossyScale(), t.TransformPoint(probe),
              t.InverseTransformPoint(probe), pose.position, pose.lossyScale},
             t.planarAngle());
    const auto walked =
        Bits({Walk::Position(t), Walk::Euler(t), Walk::Scale(t), Walk::Point(t, probe),
              Walk::Inverse(t, probe), Walk::Position(t), Walk::Scale(t)},
             Walk::Planar(t));
    ASSERT_EQ(cached, walked) << where << " (" << t.gameObject().name() << ")";
    ASSERT_EQ(std::bit_cast<uint32_t>(pose.planarAngle), walked.back()) << where;
}

TEST(TransformCache, MatchesTheUncachedWalkThroughRandomEdits) {
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        eng::Engine engine;
        std::mt19937 rng(seed);
        auto uniform = [&](float lo, float hi) {
            return std::uniform_real_distribution<float>(lo, hi)(rng);
        };
        // n must not be 0, or n - 1 wraps round to the largest size_t.
        auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
        // Scales include 0 (a singular matrix) and mirrored ones; z and angles include -0.
        auto scale = [&] {
            static constexpr float kScales[] = {1, 2, 0.5f, -1, 0, 3.25f};
            return Vec3{kScales[pick(6)], kScales[pick(6)], kScales[pick(6)]};
        };
        auto vec = [&](float r) {
            return Vec3{uniform(-r, r), uniform(-r, r), pick(4) ? uniform(-r, r) : -0.0f};
        };

        std::vector<GameObject*> nodes;
        int made = 0;
        auto make = [&] {
            // The empty test comes first so that pick is not called with 0; after that about one
            // object in five becomes a root.
            GameObject* parent =
                nodes.empty() || pick(5) == 0 ? nullptr : nodes[pick(nodes.size())];
            // Appended, not "n" + ...: GCC 12 warns (-Wrestrict, wrongly) on that when optimising.
            std::string name = "n";
            name += std::to_string(made++);
            GameObject* go = GameObject::Create(name, parent);
            go->transform().SetLocalPosition(vec(10));
            go->transform().SetLocalEulerAngles(vec(360));
            if (pick(3) == 0) go->transform().SetLocalScale(scale());
            nodes.push_back(go);
        };
        for (int i = 0; i < 40; ++i) make();

        for (int step = 0; step < 400; ++step) {
            GameObject* go = nodes[pick(nodes.size())];
            Transform& t = go->transform();
            // Nine equal chances: re-parenting holds two of them, and the default, 8, adds an
            // object.
            switch (pick(9)) {
                case 0:
                    t.SetLocalPosition(vec(10));
                    break;
                case 1:
                    t.SetLocalEulerAngles(vec(720));
                    break;
                case 2:
                    t.SetLocalScale(scale());
                    break;
                case 3:
                    // The parent's scale may be 0, where no local value may give the asked
                    // position; the comparison still applies, as the walk starts from whatever
                    // local values result.
                    t.SetPosition(vec(20));
                    break;
                case 4:
                    t.SetEulerAngles(vec(360));
                    break;
                case 5:
                case 6: {
                    // Away and back again keeps the local values but not the world ones.
                    GameObject* to = pick(6) == 0 ? nullptr : nodes[pick(nodes.size())];
                    go->SetParent(to, pick(2) == 0);
                    break;
                }
                case 7: {
                    // Destroys a subtree and frees it, so new objects may reuse its memory.
                    if (nodes.size() < 20) break;
                    GameObject::Destroy(go);
                    // Must come before the frame: the destroyed objects are still readable here,
                    // but not once the frame has ended.
                    std::erase_if(nodes,
                                  [&](GameObject* n) { return n == go || n->IsDescendantOf(go); });
                    engine.Frame(1.0 / 60);
                    // Refills the list, which is empty if the subtree held every object, so that
                    // later picks have something to choose from.
                    for (int i = 0; i < 4; ++i) make();
                    break;
                }
                default:
                    make();
                    break;
            }
            // Some objects are read between edits and some not, so caches go stale unevenly.
            for (int q = 0; q < 6; ++q)
                ExpectSameAsWalk(nodes[pick(nodes.size())]->transform(), vec(5),
                                 "seed " + std::to_string(seed) + " step " + std::to_string(step));
        }
        // The random reads may have missed some objects, so each survivor is checked once more.
        for (GameObject* n : nodes)
            ExpectSameAsWalk(n->transform(), vec(5),
                             "seed " + std::to_string(seed) + " at the end");
    }
}

}  // namespace
