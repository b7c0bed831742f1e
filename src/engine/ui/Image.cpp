/*
 * Draws a rectangle of the UI as a stretched, nine-slice or partly filled sprite, or as plain
 * colour when no texture is at hand. Paint takes the element's rectangle, picks the texture,
 * shrinks the rectangle if the aspect is kept, and then branches on the type. Every branch ends in
 * a UIPainter call in the element's local space, y up, while source rectangles count texels from
 * the top, so vertical pieces are flipped on the way. Radial fills go through RadialFan, which
 * walks the rectangle's edge with RayToEdge.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Material.h"
#include "engine/ui/UIPainter.h"

namespace eng {

namespace {

// Where the ray from the rectangle's centre at `angle` (radians, counter-clockwise from +x)
// leaves the rectangle.
Vec3 RayToEdge(const UIRect& r, float angle) {
    const Vec3 c = r.center();
    const float dx = std::cos(angle), dy = std::sin(angle);
    const float hx = r.width / 2, hy = r.height / 2;
    // The huge value stands in for a ray parallel to those edges, so the minimum picks the other
    // pair. For a 200 x 100 rectangle at angle 0, tx is 100 and ty 1e30, which lands on the middle
    // of the right edge.
    const float tx = std::fabs(dx) > 1e-6f ? hx / std::fabs(dx) : 1e30f;
    const float ty = std::fabs(dy) > 1e-6f ? hy / std::fabs(dy) : 1e30f;
    const float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

// The filled sector of a radial fill as a triangle list (a fan about the centre).
std::vector<Vec3> RadialFan(const UIRect& r, float amount, int origin, bool clockwise) {
    constexpr float kTurn = 2 * std::numbers::pi_v<float>;
    const float starts[4] = {kTurn / 4, 0, -kTurn / 4, kTurn / 2};  // top, right, bottom, left
    const float start = starts[std::clamp(origin, 0, 3)];
    // Angles grow counter-clockwise, so a clockwise fill sweeps negative. Origin 0, clockwise,
    // amount 0.25 runs from a quarter turn down to 0, top to right, in 16 steps or 48 vertices.
    const float sweep = (clockwise ? -1.0f : 1.0f) * kTurn * amount;
    const int steps = std::max(1, static_cast<int>(std::ceil(64 * amount)));
    std::vector<Vec3> tris;
    const Vec3 c = r.center();
    Vec3 prev = RayToEdge(r, start);
    for (int i = 1; i <= steps; ++i) {
        const Vec3 next = RayToEdge(r, start + sweep * i / steps);
        tris.insert(tris.end(), {c, prev, next});
        prev = next;
    }
    return tris;
}

}  // namespace

bool Image::SetSprite(const std::string& path) {
    if (path.empty()) {
        sprite = nullptr;
        return true;
    }
    // A failed load also drops the previous sprite, so the element then paints as a plain
    // rectangle.
    sprite = Resources::Load<ImageAsset>(path);
    if (!sprite) Log::Error("image " + path + ": no PNG there");
    return sprite != nullptr;
}

void Image::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("sprite", sprite);
    v.Field("imageType", type);  // "type" names the component in templates
    v.Field("fillMethod", fillMethod);
    v.Field("fillOrigin", fillOrigin);
    v.Field("fillAmount", fillAmount);
    v.Field("fillClockwise", fillClockwise);
    v.Field("preserveAspect", preserveAspect);
    v.Field("border", border);
    v.Field("cornerRadius", cornerRadius);
}

void Image::Paint(UIPainter& painter) {
    UIRect r = rectTransform().rect();
    const Color c = ShadedColor();
    const Texture* tex = nullptr;
    if (sprite) {
        const bool grey = material() && material()->grey;
        tex = grey ? painter.renderer().LoadGreyImage(sprite->file())
                   : painter.renderer().LoadImage(sprite->file());
    }
    const int tw = tex ? tex->width() : 1, th = tex ? tex->height() : 1;
    if (tex && preserveAspect && type != Type::Sliced) {
        // The smaller ratio makes the sprite fit both ways. A 50 x 50 sprite in 200 x 100 gets s =
        // 2, becomes 100 x 100 and moves 50 to the right.
        const float s = std::min(r.width / tw, r.height / th);
        const float w = tw * s, h = th * s;
        r = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
    }

    if (type == Type::Filled) {
        const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0) return;
        // A full radial fill skips the fan and falls through with r and src untouched, drawing the
        // whole rectangle.
        if (fillMethod == FillMethod::Radial360 && amount < 1) {
            const std::vector<Vec3> tris = RadialFan(r, amount, fillOrigin, fillClockwise);
            std::vector<Vec2> uv;
            uv.reserve(tris.size());
            for (const Vec3& p : tris)
                uv.push_back({(p.x - r.x) / r.width, 1 - (p.y - r.y) / r.height});
            painter.DrawTriangles(tex, tris, uv, c);
            return;
        }
        // The rectangle and its source are cut by the same share, so the sprite is uncovered
        // rather than squeezed. At amount 0.25 from the right, a 200 wide rectangle and a 100
        // texel image give w = 50, sw = 25, r.x + 150 and src.x = 75.
        IntRect src{0, 0, tw, th};
        if (fillMethod == FillMethod::Horizontal) {
            const float w = r.width * amount;
            const int sw = static_cast<int>(std::lround(tw * amount));
            if (fillOrigin == 1) {
                r.x += r.width - w;
                src.x = tw - sw;
            }
            r.width = w;
            src.w = sw;
        } else if (fillMethod == FillMethod::Vertical) {
            const float h = r.height * amount;
            const int sh = static_cast<int>(std::lround(th * amount));
            if (fillOrigin == 1)
                r.y += r.height - h;
            else
                src.y = th - sh;  // texture rows run top down
            r.height = h;
            src.h = sh;
        }
        if (tex) {
            // A small amount can round to no texels at all (10 texels at 0.04), and then nothing
            // is drawn.
            if (src.w > 0 && src.h > 0) painter.DrawTexture(*tex, r, c, &src);
        } else {
            painter.FillRect(r, c, cornerRadius);
        }
        return;
    }

    if (!tex) return painter.FillRect(r, c, cornerRadius);
    if (type == Type::Sliced && border > 0) {
        // Nine parts: corners at 1:1, edges stretched one way, the middle both ways.
        const float b = std::min({border, r.width / 2, r.height / 2});
        // Both borders are capped at half the size so opposite edges meet without crossing. A 40
        // wide rectangle with border 30 gets b = 20 and an empty middle column, which the size
        // test in the loop skips.
        const int tb = std::min({static_cast<int>(border), tw / 2, th / 2});
        const float xs[4] = {r.x, r.x + b, r.x + r.width - b, r.x + r.width};
        const float ys[4] = {r.y + r.height, r.y + r.height - b, r.y + b, r.y};  // top down
        const int us[4] = {0, tb, tw - tb, tw};
        const int vs[4] = {0, tb, th - tb, th};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                // ys falls as row grows, so the lower edge of a part is ys[row + 1] and its height
                // stays positive.
                const UIRect part{xs[col], ys[row + 1], xs[col + 1] - xs[col],
                                  ys[row] - ys[row + 1]};
                const IntRect src{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
                if (part.width > 0 && part.height > 0 && src.w > 0 && src.h > 0)
                    painter.DrawTexture(*tex, part, c, &src);
            }
        return;
    }
    painter.DrawTexture(*tex, r, c);
}

}  // namespace eng
