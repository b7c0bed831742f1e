/*
 * Builds tweens that read a value through a getter and write interpolated values through a setter.
 * The public functions choose the accessors and the life token, and Make joins them to a shared
 * range and adds the tween to the current engine's manager. The transform builders capture their
 * target by reference, so they pass its life token along to end the tween when the object is
 * destroyed.
 */
#include "engine/scene/Tweens.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

namespace eng::Tweens {
namespace {

// Does not clamp t: an ease that overshoots to 1.1 takes a move from 0 to 10 as far as 11.
template <class V>
V Mix(V a, V b, float t) {
    return a + (b - a) * t;
}
template <>
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// The one builder every tween goes through: start value read when the tween starts, then
// interpolated towards `end`; `adjust` may change the end once the start is known.
template <class V>
TweenPtr Make(std::shared_ptr<bool> life, std::function<V()> get, std::function<void(V)> set, V end,
              float duration, std::function<V(V start, V end)> adjust = {}) {
    struct Range {
        V start{}, end{};
    };
    // Shared because the capture and apply closures are separate objects: the first writes the
    // start and end that the second reads.
    auto range = std::make_shared<Range>();
    range->end = end;
    auto tween = std::make_shared<Tween>(
        duration,
        [range, get, adjust, end] {
            range->start = get();
            // Adjusts the requested `end`, not range->end, so the result depends only on the start
            // just read.
            range->end = adjust ? adjust(range->start, end) : end;
        },
        [range, set](float e) { set(Mix(range->start, range->end, e)); }, std::move(life));
    return Engine::Current().tweens().Add(tween);
}

// Returns an angle equivalent to `end` within half a turn of `start`. From 350 to 10, fmod gives
// -340, which becomes 20, so the end is 370 and the value climbs through 360. The remainder lies
// strictly between -360 and 360, so one correction is enough.
float ShortestEnd(float start, float end) {
    float d = std::fmod(end - start, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return start + d;
}

// One coordinate of the world or local position; the others are read fresh at every step
// so that two tweens on different axes do not fight.
TweenPtr MoveAxis(Transform& t, bool world, float Vec3::*axis, float end, float duration) {
    return Make<float>(
        t.LifeToken(),
        [&t, world, axis] { return (world ? t.position() : t.localPosition()).*axis; },
        [&t, world, axis](float v) {
            Vec3 p = world ? t.position() : t.localPosition();
            p.*axis = v;
            if (world) {
                // Converts through the parent, so one world axis can touch both local ones: under
                // a parent turned by 90 degrees, a change of world x alters local y.
                t.SetPosition(p);
            } else {
                t.SetLocalPosition(p);
            }
        },
        end, duration);
}

// An empty function makes Make keep the end as given: 0 to 720 then turns twice, while the
// shortest way would not turn at all.
std::function<Vec3(Vec3, Vec3)> ShortestWay(bool shortest) {
    if (!shortest) return {};
    return [](Vec3 s, Vec3 e) {
        return Vec3{ShortestEnd(s.x, e.x), ShortestEnd(s.y, e.y), ShortestEnd(s.z, e.z)};
    };
}

}  // namespace

// With a null `bound` there is no life token, so the caller must keep whatever the accessors use
// alive.
TweenPtr To(const Object* bound, std::function<float()> get, std::function<void(float)> set,
            float end, float duration) {
    return Make<float>(bound ? bound->LifeToken() : nullptr, std::move(get), std::move(set), end,
                       duration);
}

TweenPtr To(const Object* bound, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
            float duration) {
    return Make<Vec3>(bound ? bound->LifeToken() : nullptr, std::move(get), std::move(set), end,
                      duration);
}

TweenPtr To(const Object* bound, std::function<Color()> get, std::function<void(Color)> set,
            Color end, float duration) {
    return Make<Color>(bound ? bound->LifeToken() : nullptr, std::move(get), std::move(set), end,
                       duration);
}

TweenPtr Value(const Object* bound, float from, float to, float duration,
               std::function<void(float)> set) {
    // The constant getter makes the tween begin at `from`, whatever value the target holds by
    // then.
    return Make<float>(
        bound ? bound->LifeToken() : nullptr, [from] { return from; }, std::move(set), to,
        duration);
}

// Writes all three coordinates at every step, so unlike MoveX and MoveY it competes with a tween
// on another axis of the same transform.
TweenPtr Move(Transform& t, Vec3 end, float duration) {
    return Make<Vec3>(
        t.LifeToken(), [&t] { return t.position(); }, [&t](Vec3 v) { t.SetPosition(v); }, end,
        duration);
}

TweenPtr MoveX(Transform& t, float x, float duration) {
    return MoveAxis(t, true, &Vec3::x, x, duration);
}

TweenPtr MoveY(Transform& t, float y, float duration) {
    return MoveAxis(t, true, &Vec3::y, y, duration);
}

// The end is relative to the parent, so the object still follows a parent that moves meanwhile.
TweenPtr LocalMove(Transform& t, Vec3 end, float duration) {
    return Make<Vec3>(
        t.LifeToken(), [&t] { return t.localPosition(); }, [&t](Vec3 v) { t.SetLocalPosition(v); },
        end, duration);
}

TweenPtr LocalMoveX(Transform& t, float x, float duration) {
    return MoveAxis(t, false, &Vec3::x, x, duration);
}

TweenPtr LocalMoveY(Transform& t, float y, float duration) {
    return MoveAxis(t, false, &Vec3::y, y, duration);
}

TweenPtr LocalRotate(Transform& t, Vec3 end, float duration, bool shortest) {
    return Make<Vec3>(
        t.LifeToken(), [&t] { return t.localEulerAngles(); },
        [&t](Vec3 v) { t.SetLocalEulerAngles(v); }, end, duration, ShortestWay(shortest));
}

// World angles are sums along the parents and the setter subtracts the parent's: a target of 90
// under a parent at 30 ends at a local 60.
TweenPtr Rotate(Transform& t, Vec3 end, float duration, bool shortest) {
    return Make<Vec3>(
        t.LifeToken(), [&t] { return t.eulerAngles(); }, [&t](Vec3 v) { t.SetEulerAngles(v); }, end,
        duration, ShortestWay(shortest));
}

TweenPtr Scale(Transform& t, Vec3 end, float duration) {
    return Make<Vec3>(
        t.LifeToken(), [&t] { return t.localScale(); }, [&t](Vec3 v) { t.SetLocalScale(v); }, end,
        duration);
}

TweenPtr Scale(Transform& t, float end, float duration) {
    return Scale(t, Vec3{end, end, end}, duration);
}

TweenPtr Fade(const Object* bound, std::function<Color()> get, std::function<void(Color)> set,
              float alpha, float duration) {
    return Make<float>(
        bound ? bound->LifeToken() : nullptr, [get] { return get().a; },
        [get, set](float a) {
            // Reads the colour afresh so that red, green and blue changed by other code during the
            // fade are kept.
            Color c = get();
            c.a = a;
            set(c);
        },
        alpha, duration);
}

}  // namespace eng::Tweens
