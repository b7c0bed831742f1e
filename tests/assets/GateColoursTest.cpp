// Colour-blind players tell the gate kinds apart: every view is drawn offscreen, each gate's
// fill is read back from the picture, and the fills of the kinds are compared through the
// standard dichromat simulations (Machado, Oliveira and Fernandes 2009, severity 1.0, applied
// in linear RGB) with the CIEDE2000 colour difference. Each kind also carries a shape of its
// own, so none depends on colour alone.
#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <map>
#include <numbers>
#include <set>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/CupControl.h"
#include "gameplay/LevelBottomBase.h"
#include "gameplay/LevelTopBase.h"
#include "gameplay/StratagemBase.h"
#include "screens/StartSceneFixture.h"
#include "ui/Vector3Ext.h"

namespace sctest {
namespace {

using Rgb = std::array<double, 3>;
using Matrix = std::array<Rgb, 3>;

// Each row of m gives one output channel as weights of the linear red, green and blue inputs, so
// Lab must linearise a colour before it applies the matrix.
struct Simulation {
    const char* name;
    Matrix m;
};
// The identity entry puts unsimulated colours through the same check as the rest. Every row sums
// to 1 within rounding, so white and greys come out unchanged.
const Simulation kSimulations[] = {
    {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

// Undoes the sRGB curve for one channel in 0..1, with a straight segment near black. For example
// 128/255 = 0.502 becomes about 0.216.
double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// sRGB (0..255) through a simulation into CIELAB (D65).
Rgb Lab(eng::Color32 c, const Matrix& m) {
    const Rgb in{Linear(c.r / 255.0), Linear(c.g / 255.0), Linear(c.b / 255.0)};
    Rgb l{};
    // Negative weights can push a channel out of range, so it is clamped: pure blue under
    // protanopia gives red -0.205, which becomes 0.
    for (int i = 0; i < 3; ++i)
        l[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
    // Dividing by the D65 white makes white x = y = z = 1, hence L = 100 and a = b = 0. The y row
    // already sums to 1 and needs no division.
    const double x = (0.4124564 * l[0] + 0.3575761 * l[1] + 0.1804375 * l[2]) / 0.95047;
    const double y = 0.2126729 * l[0] + 0.7151522 * l[1] + 0.0721750 * l[2];
    const double z = (0.0193339 * l[0] + 0.1191920 * l[1] + 0.9503041 * l[2]) / 1.08883;
    // Cube root, with a straight line for very dark values. At t = 0 it gives 16/116, which makes
    // L exactly 0 for black.
    auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Deg(double rad) {
    return rad * 180 / std::numbers::pi;
}
double Rad(double deg) {
    return deg * std::numbers::pi / 180;
}

// CIEDE2000 (Sharma, Wu and Dalal 2005), kL = kC = kH = 1.
double DeltaE2000(const Rgb& a, const Rgb& b) {
    const double c1 = std::hypot(a[1], a[2]), c2 = std::hypot(b[1], b[2]);
    const double cm7 = std::pow((c1 + c2) / 2, 7);
    // Close to 0.5 for near-greys and close to 0 for strong colours, so only weak colours have
    // their a axis stretched. Two greys give 0 / 25^7, not a division by zero.
    const double g = 0.5 * (1 - std::sqrt(cm7 / (cm7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * a[1], a2 = (1 + g) * b[1];
    const double c1p = std::hypot(a1, a[2]), c2p = std::hypot(a2, b[2]);
    // Hue angle in 0..360 degrees. A grey has no hue and gets 0, which the mean hue below relies
    // on.
    auto hue = [](double y, double x) {
        const double h = Deg(std::atan2(y, x));
        return (x == 0 && y == 0) ? 0 : (h < 0 ? h + 360 : h);
    };
    const double h1 = hue(a[2], a1), h2 = hue(b[2], a2);
    double dh = 0;
    // Takes the short way round the circle: from 350 to 10 is -340, corrected to +20. If either
    // colour is grey the difference stays 0.
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dL = b[0] - a[0], dC = c2p - c1p;
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Rad(dh / 2));
    const double lm = (a[0] + b[0]) / 2, cm = (c1p + c2p) / 2;
    // When one colour is grey its hue is 0, so the plain sum is the other's hue. Otherwise this is
    // the middle of the shorter arc: 300 and 20 are more than 180 apart and sum to 320, giving 340
    // rather than 160.
    double hm = h1 + h2;
    if (c1p * c2p != 0) {
        if (std::abs(h1 - h2) <= 180)
            hm = (h1 + h2) / 2;
        else
            hm = (h1 + h2 < 360) ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Rad(hm - 30)) + 0.24 * std::cos(Rad(2 * hm)) +
                     0.32 * std::cos(Rad(3 * hm + 6)) - 0.20 * std::cos(Rad(4 * hm - 63));
    // Peaks at 30 degrees for a mean hue of 275, so the term rt, which couples chroma and hue
    // differences, matters only among blues and fades for weak colours.
    const double theta = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
    const double cm7p = std::pow(cm, 7);
    const double rc = 2 * std::sqrt(cm7p / (cm7p + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lm - 50, 2) / std::sqrt(20 + std::pow(lm - 50, 2));
    const double sc = 1 + 0.045 * cm, sh = 1 + 0.015 * cm * t;
    const double rt = -std::sin(Rad(2 * theta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

// The pairs reach the separate branches: the first is in the blues where rt counts, the second has
// hues on either side of 0, and the third has a grey.
TEST(ColourDifference, MatchesPublishedCIEDE2000Pairs) {
    struct Case {
        Rgb a, b;
        double expected;
    };
    // From Sharma, Wu and Dalal's test data.
    const Case cases[] = {{{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
                          {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
                          {{50, 0, 0}, {50, -1, 2}, 2.3669},
                          {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644}};
    for (const Case& c : cases) EXPECT_NEAR(DeltaE2000(c.a, c.b), c.expected, 1e-4);
}

// The colour drawn most often along a gate's body (its label, cue and outline lie elsewhere).
eng::Color32 Fill(eng::Renderer& renderer, const eng::GameObject& gate, eng::Camera& camera,
                  eng::Canvas& canvas) {
    std::vector<eng::Vec3> along;  // local points
    auto* look = gate.GetComponent<eng::ShapeRenderer>();
    const auto kind = gate.GetComponent<StratagemBase>()->mType;
    if (kind == StratagemType::Portal) {
        // The tube: its corners are the floor's two ends and the roof's two ends.
        const auto& p = look->points;
        // Each end's midpoint is taken, and the samples run from 15% to 85% of the line between
        // them, clear of both ends. The product with i is a float before the division, so nothing
        // truncates to 0.
        const eng::Vec3 a{(p[0].x + p[3].x) / 2, (p[0].y + p[3].y) / 2};
        const eng::Vec3 b{(p[1].x + p[2].x) / 2, (p[1].y + p[2].y) / 2};
        for (int i = 3; i <= 17; ++i)
            along.push_back({a.x + (b.x - a.x) * i / 20, a.y + (b.y - a.y) * i / 20});
    } else {
        // Off the middle line, where the label band and the padlock are.
        const float y = kind == StratagemType::Reflect ? 0.0f
                        : kind == StratagemType::Lock  ? -0.05f
                                                       : 0.155f;
        // Seventeen points across the middle 80% of the width, from -0.4 to 0.4 of size.x.
        for (int i = -8; i <= 8; ++i) along.push_back({look->size.x * 0.4f * i / 8, y});
    }
    // Exact colours are counted, so a few blended or covered samples are outvoted by the fill.
    std::map<std::array<int, 3>, int> counts;
    for (eng::Vec3 p : along) {
        const eng::Vec3 screen = eng::EventSystem::CanvasToScreen(
            Vector3Ext::ToCanvasPos(gate.transform().TransformPoint(p), camera, canvas));
        const eng::Color32 c = renderer.ReadPixel(int(screen.x), int(screen.y));
        ++counts[{c.r, c.g, c.b}];
    }
    const auto best = std::ranges::max_element(
        counts, [](const auto& a, const auto& b) { return a.second < b.second; });
    return {uint8_t(best->first[0]), uint8_t(best->first[1]), uint8_t(best->first[2]), 255};
}

// The names of a gate's cue shapes, without their numbers.
std::set<std::string> Cue(const eng::GameObject& gate) {
    std::set<std::string> names;
    for (size_t i = 0; i < gate.childCount(); ++i) {
        // Numbered parts such as "Bar1" and "Bar2" count as one name. The cast is needed because
        // isdigit is undefined for negative char values.
        std::string n = gate.child(i)->name();
        while (!n.empty() && std::isdigit(static_cast<unsigned char>(n.back()))) n.pop_back();
        // The band is no cue: a gate with nothing else yields an empty set and fails the last
        // check.
        if (n != "LabelBand") names.insert(n);
    }
    return names;
}

using GateColoursTest = StartSceneFixture;

// The first gate met of a kind sets its reference fill and cue. Later gates are held to that, and
// the kinds are then compared with each other.
TEST_F(GateColoursTest, EachGateKindKeepsItsOwnFillAndShapeUnderEverySimulation) {
    std::map<StratagemType, eng::Color32> drawn;
    std::map<StratagemType, std::set<std::string>> cues;
    // Every top view, and every bottom view under one of them.
    for (int top = 1; top <= 15; ++top) {
        Stop();
        // The bottom index wraps after 11: top 11 goes with 11, top 12 with 1 and top 15 with 4.
        config.options.views = {top, (top - 1) % 11 + 1};
        Start();
        ASSERT_TRUE(WaitForLevel());
        eng::Camera& camera = *SceneManager::Instance()->mMainCamera;
        eng::Canvas& canvas = *UIManager::Instance()->mCanvas;
        auto& render = *engine->GetSystem<eng::RenderSystem>();
        CupControl* cups = SceneManager::Instance()->mCup.Get();
        for (const eng::GameObject* view :
             {cups->mLevelTopItem->gameObject(), cups->mLevelBottomItem->gameObject()}) {
            // Fill projects through this same camera, so it must stay put from the draw until the
            // last pixel of this view is read.
            camera.transform().SetPosition({0, view->transform().position().y, -10});
            UIManager::Instance()
                ->TextUI()
                ->ClearAll();  // the labels are the screen's, not the gates'
            render.Draw();
            for (size_t i = 0; i < view->childCount(); ++i) {
                const eng::GameObject& g = *view->child(i);
                auto* gate = g.GetComponent<StratagemBase>();
                if (!gate) continue;
                const eng::Color32 fill = Fill(*render.renderer(), g, camera, canvas);
                // An existing entry is kept, so a kind's first gate is compared with itself. The
                // three channel differences may add up to 6: 2+2+2 passes, 3+2+2 does not.
                auto [at, fresh] = drawn.try_emplace(gate->mType, fill);
                // One kind, one fill, in every view.
                EXPECT_TRUE(std::abs(at->second.r - fill.r) + std::abs(at->second.g - fill.g) +
                                std::abs(at->second.b - fill.b) <=
                            6)
                    << g.name() << " in " << view->name();
                auto [cue, first] = cues.try_emplace(gate->mType, Cue(g));
                EXPECT_EQ(cue->second, Cue(g)) << g.name() << " in " << view->name();
            }
        }
    }
    // Stops here if a kind is absent, as the pairwise result would otherwise leave it out
    // unnoticed.
    ASSERT_EQ(drawn.size(), 6u) << "every gate kind appears in some view";
    for (const auto& [kind, c] : drawn)
        std::cout << "kind " << int(kind) << " drawn as " << int(c.r) << "," << int(c.g) << ","
                  << int(c.b) << "\n";
    for (const Simulation& s : kSimulations) {
        double worst = 1e9;
        std::string pair;
        // Starting b after a visits each pair once, 15 pairs for six kinds.
        for (auto a = drawn.begin(); a != drawn.end(); ++a)
            for (auto b = std::next(a); b != drawn.end(); ++b) {
                const double d = DeltaE2000(Lab(a->second, s.m), Lab(b->second, s.m));
                if (d < worst)
                    worst = d,
                    pair = std::to_string(int(a->first)) + "-" + std::to_string(int(b->first));
            }
        std::cout << s.name << ": smallest CIEDE2000 between kinds " << worst << " (kinds " << pair
                  << ")\n";
        // Testing the smallest difference covers every pair under this simulation.
        EXPECT_GE(worst, 20) << s.name << ", kinds " << pair;
    }
    // Equal cue sets collapse into one entry, so two kinds with the same cue leave five sets for
    // six kinds.
    std::set<std::set<std::string>> shapes;
    for (const auto& [kind, cue] : cues) {
        EXPECT_FALSE(cue.empty()) << "kind " << int(kind) << " has no shape cue";
        shapes.insert(cue);
    }
    EXPECT_EQ(shapes.size(), cues.size()) << "two kinds share a shape cue";
}

}  // namespace
}  // namespace sctest
