#pragma once

#include <vector>

#include "engine/core/Vec3.h"

namespace eng {
class GameObject;
}

namespace QVBaseCore {

// Where a poured ball goes, for the guide drawn under the carried cup. The ball flies as the
// physics steps it (gravity, its drag, fixed steps of Time::fixedDeltaTime); meeting a wall or
// a slope it loses its speed into the surface and rolls down along it to the lower end, and
// flies on from there. On a peg, a block's side or a flat surface the path ends: from there
// the stream scatters or piles up. A path of straight flight missed the views' slopes, and
// the stream ran off 30 to 70 pixels beside it.
class PourPath {
  public:
    // A solid surface in world units: the segment a-b (a == b for a peg) thickened by
    // `radius`. A ball rolls along a surface that `rolls`, and stops on one that doesn't.
    struct Wall {
        eng::Vec3 a, b;
        float radius = 0;
        bool rolls = true;
    };
    // The poured ball: its collider's radius and its rigidbody's drag (world units, 1/s).
    struct Body {
        float radius = 0.06f;
        float drag = 0;
    };

    // Every enabled, solid collider under `view` as walls: segment chains roll, boxes (locks,
    // bumper bars) and circles (pegs) stop the path. Triggers (gates, the count line) are
    // passed through.
    static std::vector<Wall> Walls(eng::GameObject& view);

    // The path of a ball leaving `from` at `velocity` under `gravity`, as a polyline from
    // `from` down to the height `floorY` (or to where it stops, or after kMaxSeconds).
    // Walls the ball starts inside are ignored until it has left them: the cup's mouth may
    // stand over a wall's end.
    static std::vector<eng::Vec3> Trace(eng::Vec3 from, eng::Vec3 velocity, eng::Vec3 gravity,
                                        float floorY, const std::vector<Wall>& walls, Body body);

    // The point at `fraction` (0 to 1) of the polyline's length.
    static eng::Vec3 At(const std::vector<eng::Vec3>& path, float fraction);

    static constexpr float kMaxSeconds = 6;
    static constexpr int kMaxRolls = 8;
    // A slope flatter than this (sine of its angle) holds the ball: the path ends on it.
    static constexpr float kFlatSine = 0.08f;
};

}  // namespace QVBaseCore
