// Draws the game's icon at the sizes desktops look for, with the engine's own renderer and the
// colours of the level views: a shooting cup pouring balls through a multiplying gate into the
// collecting cup, on the night-blue field.
//
//   ballcascade_icon OUT_DIR ICON_NAME
// writes OUT_DIR/<N>x<N>/apps/ICON_NAME.png for each size. The build runs it; nothing here is
// copied from elsewhere.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace {

// The hicolor theme's usual sizes.
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

constexpr eng::Color Hex(unsigned rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
            alpha};
}

// The level views' palette (tools/make_levels.py).
constexpr eng::Color kField = Hex(0x22304f);
constexpr eng::Color kBand = Hex(0x263760);
constexpr eng::Color kWall = Hex(0x5b6f99);
constexpr eng::Color kShootCup = Hex(0xf7f3e8);
constexpr eng::Color kShootRim = Hex(0xc96b3b);
constexpr eng::Color kGate = Hex(0x2fbf71);
constexpr eng::Color kGateEdge = Hex(0xb8f5d0);
constexpr eng::Color kTopCup = Hex(0xe9f2ff);
constexpr eng::Color kTopRim = Hex(0x3f7fd8);
constexpr eng::Color kWhiteBall = Hex(0xf7f3e8);
constexpr eng::Color kBalls[] = {Hex(0x2bb8d9), Hex(0xe5484d), Hex(0xf0a830), Hex(0x8e6bff),
                                 Hex(0x2fbf71)};
constexpr eng::Color kStripes[] = {Hex(0xbdefff), Hex(0xffc9cb), Hex(0xffe2a8), Hex(0xd9ccff),
                                   Hex(0xb8f5d0)};

// Draws in a unit square (0..1, y down) scaled to the icon's size.
class Canvas {
  public:
    Canvas(eng::Renderer& r, int size) : r_(r), s_(static_cast<float>(size)) {}

    eng::Vec2 P(float x, float y) const { return {x * s_, y * s_}; }
    float L(float v) const { return v * s_; }
    bool detailed() const { return s_ >= 32; }
    eng::Renderer& r() { return r_; }

    // A square with rounded corners covering the unit square less `inset` on each side: one
    // convex outline, so no seams where pieces would overlap.
    void RoundedSquare(float inset, float corner, eng::Color c) {
        const float a = inset + corner, b = 1 - inset - corner;
        const float centres[4][2] = {{b, b}, {a, b}, {a, a}, {b, a}};
        std::vector<eng::Vec2> outline;
        constexpr int kSteps = 16;  // per quarter turn
        for (int q = 0; q < 4; ++q)
            for (int i = 0; i <= kSteps; ++i) {
                const float t = (q + static_cast<float>(i) / kSteps) * 3.14159265f / 2;
                outline.push_back(
                    P(centres[q][0] + corner * std::cos(t), centres[q][1] + corner * std::sin(t)));
            }
        r_.FillConvexPolygon(outline, c);
    }

    // A cup: an open-topped trapezoid of `width` x `height` centred on (x, y), turned by
    // `angle` degrees (clockwise), body `fill`, sides and bottom `rim`. Returns the middle of
    // its open side.
    eng::Vec2 Cup(float x, float y, float width, float height, float angle, eng::Color fill,
                  eng::Color rim) {
        const float rad = angle * 3.14159265f / 180;
        const float c = std::cos(rad), sn = std::sin(rad);
        auto at = [&](float lx, float ly) { return P(x + lx * c - ly * sn, y + lx * sn + ly * c); };
        const float hw = width / 2, hh = height / 2, bottom = hw * 0.8f;
        const eng::Vec2 body[] = {at(-hw, -hh), at(hw, -hh), at(bottom, hh), at(-bottom, hh)};
        r_.FillConvexPolygon(body, fill);
        const eng::Vec2 sides[] = {at(-hw, -hh), at(-bottom, hh), at(bottom, hh), at(hw, -hh)};
        r_.DrawPolyline(sides, std::max(1.0f, L(0.035f)), rim);
        if (detailed()) {
            // The stripe across the cup's face, as the game draws it.
            const eng::Vec2 stripe[] = {at(-hw * 0.55f, -hh * 0.1f), at(hw * 0.55f, -hh * 0.1f)};
            r_.DrawLine(stripe[0], stripe[1], L(0.03f), rim);
        }
        const eng::Vec2 mouth = at(0, -hh);
        return {mouth.x / s_, mouth.y / s_};
    }

    void Ball(float x, float y, float radius, int colour) {
        r_.FillCircle(P(x, y), L(radius), kBalls[colour % 5]);
        if (detailed())
            r_.FillCircleBand(P(x, y), L(radius), L(radius * 0.3f), 35.0f + 40.0f * colour,
                              kStripes[colour % 5]);
    }

  private:
    eng::Renderer& r_;
    float s_;
};

void DrawIcon(Canvas& c) {
    eng::Renderer& r = c.r();
    r.Clear({0, 0, 0, 0});
    c.RoundedSquare(0.02f, 0.16f, kWall);
    c.RoundedSquare(0.045f, 0.14f, kField);
    r.FillRect({c.L(0.045f), c.L(0.5f), c.L(0.91f), c.L(0.2f)}, kBand);

    // The shooting cup, tipped to pour, and its stream of white balls down to the gate.
    const eng::Vec2 mouth = c.Cup(0.36f, 0.24f, 0.27f, 0.17f, 130, kShootCup, kShootRim);
    const float stream = c.detailed() ? 0.026f : 0.04f;
    for (float y = mouth.y + stream; y < 0.42f - stream; y += stream * 2.8f)
        r.FillCircle(c.P(mouth.x, y), c.L(stream), kWhiteBall);

    // The gate that multiplies them.
    r.FillRect({c.L(0.14f), c.L(0.42f), c.L(0.72f), c.L(0.1f)}, kGateEdge);
    r.FillRect({c.L(0.155f), c.L(0.435f), c.L(0.69f), c.L(0.07f)}, kGate);
    if (c.L(1) >= 48) {
        eng::TextStyle label;
        label.size = c.L(0.085f);
        label.bold = true;
        label.color = Hex(0xffffff);
        label.align = eng::TextStyle::Align::Center;
        label.valign = eng::TextStyle::VAlign::Middle;
        r.DrawText("x3", c.P(0.5f, 0.47f), label);
    }

    // Three times as many, coloured, fanning out below it.
    if (c.detailed()) {
        const float radius = 0.028f;
        int colour = 0;
        for (int row = 0; row < 3; ++row) {
            const float y = 0.58f + row * 0.07f;
            const float spread = 0.06f + row * 0.04f;
            for (float dx : {-spread, 0.0f, spread}) c.Ball(mouth.x + dx, y, radius, colour++);
        }
    } else {
        c.Ball(mouth.x - 0.13f, 0.62f, 0.06f, 0);
        c.Ball(mouth.x + 0.13f, 0.64f, 0.06f, 1);
    }

    // The collecting cup with its catch.
    c.Cup(0.5f, 0.86f, 0.6f, 0.14f, 0, kTopCup, kTopRim);
    if (c.detailed())
        for (int i = 0; i < 6; ++i) c.Ball(0.29f + i * 0.084f, 0.83f, 0.028f, i + 3);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUT_DIR ICON_NAME\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string name = argv[2];
    for (int size : kSizes) {
        auto renderer = eng::Renderer::CreateOffscreen(size, size);
        if (!renderer) return 1;
        Canvas canvas(*renderer, size);
        DrawIcon(canvas);
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        const auto file = out / dir / "apps" / (name + ".png");
        if (!renderer->SavePNG(file.string())) {
            std::fprintf(stderr, "can't write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
