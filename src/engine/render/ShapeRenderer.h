#pragma once

#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace eng {

// Draws its object as a flat shape in the world: balls, cups, gates, walls, lines. Sizes are
// in the object's local units; its world transform (position, planar angle, scale) places
// them, and a circle's radius scales by the larger of the x and y scales.
//
// Authored fields (templates store the enumerations as their numbers):
//   shape         0 Circle, 1 Box, 2 Polygon, 3 Polyline, 4 Ring
//   radius        Circle and Ring: the (outer) radius
//   size          Box: width and height (x, y), centred on the object
//   points        Polygon (convex) and Polyline: the points in local space
//   thickness     Polyline: line width; Ring: width of the ring, inwards from the radius
//   loop          Polyline: also join the last point to the first
//   color         fill colour (the line colour of a polyline)
//   outlineColor, outlineWidth   Circle: a rim inside the edge; Box and Polygon: a stroke
//                 centred on the edges; no outline while the width is 0
//   pattern       Circle only: 0 Plain, 1 Stripe (a band across the ball that turns with
//                 it), 2 Dot (a spot in the middle), 3 Ring (a band around the middle)
//   patternColor  colour of the pattern
//   sortingOrder  see Drawable
class ShapeRenderer : public Drawable {
  public:
    enum class Shape { Circle = 0, Box = 1, Polygon = 2, Polyline = 3, Ring = 4 };
    enum class Pattern { Plain = 0, Stripe = 1, Dot = 2, Ring = 3 };

    // Appends the layers of a ball of `radius` pixels in `color` with `pattern` in
    // `patternColor` (the fill, then the pattern's one layer if any) to `layers` at `n`, which
    // must leave room for two; returns the screen angle the layers turn by (a stripe follows
    // the ball's world angle `planarAngle`).
    static float AddBallLayers(Pattern pattern, float radius, Color color, Color patternColor,
                               float planarAngle, Renderer::CircleLayer* layers, size_t& n);

    Shape shape = Shape::Circle;
    float radius = 0.5f;
    Vec3 size{1, 1, 0};
    std::vector<Vec3> points;
    float thickness = 0.05f;
    bool loop = false;
    Color color{};
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;
    Pattern pattern = Pattern::Plain;
    Color patternColor{1, 1, 1, 1};

    void Draw(Renderer& renderer, const ScreenProjection& view) override;
    // Its screen geometry and every authored field: a shape that doesn't move or change keeps
    // its key.
    std::optional<Footprint> FootprintIn(const ScreenProjection& view) override;

    BC_COMPONENT(ShapeRenderer)
    void Reflect(FieldVisitor& v) override;

  private:
    void DrawCircle(Renderer& renderer, const ScreenProjection& view, const Transform::Pose& pose,
                    float scale);
    // Local points through the world transform into pixels; false when all lie off screen.
    // `reach_` then holds them with the margin lines and outlines may take.
    bool Project(const std::vector<Vec3>& local, const ScreenProjection& view);
    // The local points of a box, polygon or polyline.
    const std::vector<Vec3>& Outline();

    std::vector<Vec3> corners_;
    std::vector<Vec2> pixels_;
    Rect reach_;
};

}  // namespace eng
