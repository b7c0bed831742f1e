/*
 * Draws on small surfaces through eng::Renderer and judges the result by reading pixels back, with
 * expected places worked out from the geometry. The fixture gives a test its own 200 by 200
 * offscreen renderer, cleared to opaque black, so a test body only draws and probes. Fills in one
 * paint colour are compared within a small tolerance, while edges are checked by counting partly
 * covered pixels. Other tests send images through PNG files and a second renderer, or open a
 * window on SDL's dummy driver. The error counter, the temporary folder and the environment
 * variables outlive a single test, so errors are measured as differences, and files and variables
 * are reset where a leftover would matter.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace {

constexpr eng::Color kPaint{1, 0.5f, 0, 1};
// The green of kPaint is 0.5 * 255 = 127.5, so a renderer may store 127 or 128; Same's tolerance
// accepts both.
constexpr eng::Color32 kPaintPx{255, 128, 0, 255};
constexpr eng::Color32 kBlack{0, 0, 0, 255};

::testing::AssertionResult Same(eng::Color32 got, eng::Color32 want) {
    // A channel may differ by up to 3: 125 to 131 passes for a wanted 128, and 124 fails. Alpha is
    // held to the same limit as the colours.
    auto off = [](int a, int b) { return std::abs(a - b) > 3; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a))
        return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << ","
                                             << int(got.b) << "," << int(got.a) << ")";
    return ::testing::AssertionSuccess();
}

// Partly covered: neither the paint nor the background.
bool Blended(eng::Color32 c) {
    // Red alone decides, since the paint has red 255 and the cleared frame red 0. Values from 9 to
    // 246 count as blended, which leaves some room for rounding at both ends.
    return c.r > 8 && c.r < 247;
}

class RendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        r = eng::Renderer::CreateOffscreen(200, 200);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use r
        // without a null check.
        ASSERT_NE(r, nullptr);
        // The clear is opaque because Same compares alpha too: an untouched pixel has to read back
        // as kBlack with alpha 255.
        r->Clear({0, 0, 0, 1});
    }
    // Only the renderer-test folder itself is created. Folders inside `name` are left alone, which
    // the PNG test relies on to see whether SavePNG makes them.
    std::string TempPath(const std::string& name) {
        const std::string dir = ::testing::TempDir() + "renderer-test/";
        std::filesystem::create_directories(dir);
        return dir + name;
    }
    std::unique_ptr<eng::Renderer> r;
};

// One drawing call with pixels that must be fully painted and pixels that must stay untouched.
// Points stay clear of smoothed edges, because a blended pixel would match neither colour.
struct PrimitiveCase {
    const char* name;
    std::function<void(eng::Renderer&)> draw;
    std::vector<SDL_Point> inside;
    std::vector<SDL_Point> outside;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PrimitiveCase. Failures then show the case name instead of the raw bytes of the struct.
void PrintTo(const PrimitiveCase& c, std::ostream* os) {
    *os << c.name;
}

class PrimitiveTest : public RendererTest, public ::testing::WithParamInterface<PrimitiveCase> {};

// The area is sampled, not scanned: a new case is only as strict as its points, so put some just
// within and just beyond the expected border.
TEST_P(PrimitiveTest, CoversItsAreaAndNothingElse) {
    GetParam().draw(*r);
    for (SDL_Point p : GetParam().inside)
        EXPECT_TRUE(Same(r->ReadPixel(p.x, p.y), kPaintPx)) << "inside " << p.x << "," << p.y;
    for (SDL_Point p : GetParam().outside)
        EXPECT_TRUE(Same(r->ReadPixel(p.x, p.y), kBlack)) << "outside " << p.x << "," << p.y;
}

const eng::Vec2 kC{100, 100};
// The corners run around the square, so an open polyline draws three sides and only closing it
// adds the left one, from (50, 150) back to (50, 50). The point (50, 100) tells the two polyline
// cases apart.
const eng::Vec2 kSquare[] = {{50, 50}, {150, 50}, {150, 150}, {50, 150}};
const eng::Vec2 kTriangle[] = {{20, 20}, {180, 20}, {100, 180}};
// The same corners in the opposite order, because a polygon must be filled whichever way its
// points run.
const eng::Vec2 kTriangleReversed[] = {{100, 180}, {180, 20}, {20, 20}};

// The points follow from the shapes' numbers. For the circle of radius 20, (100, 83) lies 17 from
// the centre and is painted, and (100, 77) lies 23 away and is not. The ring from 20 to 30 is hit
// at 25 and missed at 17 and 33. The band reaches 8 to either side of its axis, so 5 off is in and
// 15 off is out. Angles are in degrees and turn clockwise on screen, as y grows downwards: at 30
// the band passes through (117, 110). A turn of -150 gives the same band, since half a turn maps
// it onto itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrimitiveTest,
    ::testing::Values(PrimitiveCase{"Circle",
                                    [](auto& r) { r.FillCircle(kC, 20, kPaint); },
                                    {{100, 100}, {100, 83}, {117, 100}},
                                    {{100, 77}, {123, 100}, {0, 0}}},
                      PrimitiveCase{"LargeCircle",
                                    [](auto& r) { r.FillCircle(kC, 80, kPaint); },
                                    {{100, 100}, {100, 24}, {40, 100}},
                                    {{100, 17}, {15, 15}, {185, 185}}},
                      PrimitiveCase{"Ring",
                                    [](auto& r) { r.FillRing(kC, 30, 20, kPaint); },
                                    {{100, 75}, {125, 100}},
                                    {{100, 100}, {100, 83}, {100, 67}}},
                      PrimitiveCase{"LargeRing",
                                    [](auto& r) { r.FillRing(kC, 90, 70, kPaint); },
                                    {{100, 20}, {180, 100}},
                                    {{100, 100}, {100, 35}, {100, 7}}},
                      PrimitiveCase{"Band",
                                    [](auto& r) { r.FillCircleBand(kC, 30, 8, 0, kPaint); },
                                    {{100, 100}, {120, 100}, {120, 105}},
                                    {{100, 80}, {100, 115}, {135, 100}}},
                      PrimitiveCase{"BandTurned",
                                    [](auto& r) { r.FillCircleBand(kC, 30, 8, 90, kPaint); },
                                    {{100, 120}, {100, 80}},
                                    {{120, 100}, {80, 100}}},
                      // Turned bands come from masks made at the angle (to within a step).
                      PrimitiveCase{"BandSlanted",
                                    [](auto& r) { r.FillCircleBand(kC, 30, 8, 30, kPaint); },
                                    {{117, 110}, {83, 90}, {100, 100}},
                                    {{90, 117}, {110, 83}, {125, 100}}},
                      PrimitiveCase{"BandSlantedHalfATurnOn",
                                    [](auto& r) { r.FillCircleBand(kC, 30, 8, -150, kPaint); },
                                    {{117, 110}, {83, 90}},
                                    {{90, 117}, {110, 83}}},
                      PrimitiveCase{"LargeBandTurned",
                                    [](auto& r) { r.FillCircleBand(kC, 80, 10, 90, kPaint); },
                                    {{100, 160}, {100, 40}},
                                    {{140, 100}, {100, 190}}},
                      PrimitiveCase{"Triangle",
                                    [](auto& r) { r.FillConvexPolygon(kTriangle, kPaint); },
                                    {{100, 60}, {100, 170}},
                                    {{30, 150}, {100, 10}}},
                      PrimitiveCase{"TriangleOtherWinding",
                                    [](auto& r) { r.FillConvexPolygon(kTriangleReversed, kPaint); },
                                    {{100, 60}, {100, 170}},
                                    {{30, 150}, {100, 10}}},
                      PrimitiveCase{"Rect",
                                    [](auto& r) {
                                        // The rectangle spans x from 10 up to 60 and y from 10 up
                                        // to 40, with the far sides excluded, so (10, 10) and (59,
                                        // 39) are its first and last pixels.
                                        r.FillRect({10, 10, 50, 30}, kPaint);
                                    },
                                    {{30, 20}, {10, 10}, {59, 39}},
                                    {{61, 20}, {30, 41}}},
                      PrimitiveCase{"BoxTurned",
                                    [](auto& r) {
                                        // The size is given before turning: 100 by 20 turned by 90
                                        // degrees covers y from 50 to 150 and x from 90 to 110.
                                        // That puts (100, 140) inside and (140, 100) outside.
                                        r.FillBox(kC, {100, 20}, 90, kPaint);
                                    },
                                    {{100, 140}, {100, 60}},
                                    {{140, 100}, {100, 155}}},
                      PrimitiveCase{"Line",
                                    [](auto& r) {
                                        // A width of 6 means 3 to each side of y = 100, so rows 98
                                        // and 102 are painted and row 106 is not. The points at x
                                        // = 10 and x = 190 check that the line does not run on
                                        // past its ends.
                                        r.DrawLine({20, 100}, {180, 100}, 6, kPaint);
                                    },
                                    {{100, 100}, {100, 102}, {22, 98}},
                                    {{100, 106}, {10, 100}, {190, 100}}},
                      PrimitiveCase{"PolylineClosed",
                                    [](auto& r) { r.DrawPolyline(kSquare, 4, kPaint, true); },
                                    {{100, 50}, {150, 100}, {100, 150}, {50, 100}},
                                    {{100, 100}, {60, 60}}},
                      PrimitiveCase{"PolylineOpen",
                                    [](auto& r) { r.DrawPolyline(kSquare, 4, kPaint, false); },
                                    {{100, 50}, {150, 100}, {100, 150}},
                                    {{50, 100}, {100, 100}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Walks one pixel row from inside a shape out across its right-hand edge and counts the in-between
// colours. None means a jagged edge, and more than three means a smeared one.
TEST_F(RendererTest, RoundAndSlantedEdgesAreSmoothed) {
    struct Edge {
        const char* name;
        std::function<void(eng::Renderer&)> draw;
        int y;  // row scanned from x = 100 to the right
    };
    const Edge edges[] = {
        {"mask circle",
         [](auto& r) {
             // The fractions put the edge inside a pixel, where it has to be blended. Through the
             // middle of row 93, 6.5 above the centre, the half-width is sqrt(20.4² - 6.5²) =
             // 19.3, so the edge falls at about x = 119.6. An edge right on a pixel border could
             // leave nothing partly covered to count.
             r.FillCircle({100.3f, 100}, 20.4f, kPaint);
         },
         93},
        {"geometry circle",
         [](auto& r) {
             // By the same sum with 28.5 above the centre, the edge lies near x = 175.5, still
             // inside the scanned range.
             r.FillCircle({100.3f, 100}, 80.4f, kPaint);
         },
         71},
        {"triangle", [](auto& r) { r.FillConvexPolygon(kTriangle, kPaint); }, 60},
        // An opaque rectangle fill must not leave the rim of the next polygon unblended.
        {"triangle after an opaque rectangle",
         [](auto& r) {
             // The grey has red 51, which Blended would count, but the rectangle ends at x = 10
             // and y = 10 and so never meets the scan of row 60 from x = 100.
             r.FillRect({0, 0, 10, 10}, {0.2f, 0.2f, 0.2f, 1});
             r.FillConvexPolygon(kTriangle, kPaint);
         },
         60},
    };
    for (const Edge& e : edges) {
        // The cases share one renderer, so the last shape has to be wiped first or its edge could
        // be counted again.
        r->Clear({0, 0, 0, 1});
        e.draw(*r);
        int partial = 0;
        for (int x = 100; x < 200; ++x) partial += Blended(r->ReadPixel(x, e.y)) ? 1 : 0;
        EXPECT_GE(partial, 1) << e.name;
        EXPECT_LE(partial, 3) << e.name;  // an edge, not a blur
    }
}

// Holds DrawText to the box it returns: the box must start at the given point, match MeasureText
// exactly, and contain every pixel that was touched.
TEST_F(RendererTest, DrawsTextWhereItSaysAndMeasuresIt) {
    eng::TextStyle style;
    style.size = 32;
    style.color = kPaint;
    const eng::Rect box = r->DrawText("Score 123", {10, 20}, style);
    EXPECT_EQ(box.x, 10);
    EXPECT_EQ(box.y, 20);
    EXPECT_GT(box.w, 100);
    EXPECT_GT(box.h, 25);
    const eng::Vec2 measured = r->MeasureText("Score 123", style);
    EXPECT_EQ(measured.x, box.w);
    EXPECT_EQ(measured.y, box.h);
    int lit = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            // The box is half open, so a pixel at x = box.x + box.w is already outside.
            const bool in = x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
            // Any red above 0 counts, so even the faintest smoothed pixel of a glyph must lie
            // within the box.
            const bool painted = r->ReadPixel(x, y).r > 0;
            if (painted) {
                EXPECT_TRUE(in) << x << "," << y;
            }
            lit += painted;
        }
    // Without a lower bound the loop would also pass on a blank frame, where no pixel can be
    // outside the box.
    EXPECT_GT(lit, 150);

    // The style stays bold from here on, while `measured` still holds the regular one-line size
    // that both comparisons below use.
    style.bold = true;
    EXPECT_GT(r->MeasureText("Score 123", style).x, measured.x);
    // The factor 1.5 asks for a real second line; the slightly different height of a bold font
    // would not reach it.
    EXPECT_GT(r->MeasureText("Score\n123", style).y, measured.y * 1.5f);
    style.align = eng::TextStyle::Align::Center;
    style.valign = eng::TextStyle::VAlign::Middle;
    // With centre and middle alignment the given point is the middle of the text, yet the returned
    // box is still described by its top left corner, hence the added halves below.
    const eng::Rect centred = r->DrawText("7", {100, 150}, style);
    EXPECT_NEAR(centred.x + centred.w / 2, 100, 1);
    EXPECT_NEAR(centred.y + centred.h / 2, 150, 1);
}

TEST_F(RendererTest, EmptyTextOrMissingFontDrawsNothing) {
    eng::TextStyle style;
    const eng::Rect empty = r->DrawText("", {5, 5}, style);
    EXPECT_EQ(empty.w, 0);
    // The counter is shared by the whole process, so only the growth from here says anything about
    // this test.
    const int errors = eng::Log::ErrorCount();
    // Both paths are missing, but the style is not bold, so just the regular file is asked for and
    // one error is expected.
    r->SetFonts("/nonexistent/font.ttf", "/nonexistent/bold.ttf");
    EXPECT_EQ(r->DrawText("hello", {5, 5}, style).w, 0);
    EXPECT_EQ(r->DrawText("again", {5, 5}, style).w, 0);
    EXPECT_EQ(eng::Log::ErrorCount(), errors + 1);  // once per font file
    // The pixel lies a few pixels from the text origin at (5, 5) and shows that no fallback glyphs
    // or boxes were painted.
    EXPECT_TRUE(Same(r->ReadPixel(8, 10), kBlack));
}

TEST_F(RendererTest, SavesPngThatLoadsBackAsAnImage) {
    // Paints the top half only, so an image that comes back upside down fails as surely as one
    // that comes back blank.
    r->FillRect({0, 0, 200, 100}, kPaint);
    const std::string path = TempPath("deeper/dir/strip.png");
    // Removes what an earlier run left, so SavePNG has to create both missing folders by itself.
    std::filesystem::remove_all(TempPath("deeper"));
    ASSERT_TRUE(r->SavePNG(path));

    // A second renderer has not seen the picture before, so what it draws must have come from the
    // file.
    auto other = eng::Renderer::CreateOffscreen(100, 100);
    other->Clear({0, 0, 0, 1});
    eng::Texture* image = other->LoadImage(path);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 200);
    EXPECT_EQ(image->height(), 200);
    EXPECT_EQ(other->LoadImage(path), image);  // cached
    // The 200 by 200 image is drawn at half size: (50, 20) shows image pixel (100, 40) from the
    // painted half, and (50, 80) shows (100, 160) from the black one.
    other->DrawTexture(*image, {0, 0, 100, 100});
    EXPECT_TRUE(Same(other->ReadPixel(50, 20), kPaintPx));
    EXPECT_TRUE(Same(other->ReadPixel(50, 80), kBlack));
    // The tint multiplies channel by channel: (255, 128, 0) times (0, 1, 0) gives (0, 128, 0). The
    // old copy beneath has red 255, so a red of 0 also shows that it was fully covered.
    other->DrawTexture(*image, {0, 0, 100, 100}, {0, 1, 0, 1});  // tinted
    EXPECT_TRUE(Same(other->ReadPixel(50, 20), {0, 128, 0, 255}));
}

// A frame saved opaque shows in an image viewer as in the window, translucent shapes and
// all; without `opaque` the surface's alpha is kept (an icon's transparent corners).
TEST_F(RendererTest, FramesAreSavedOpaqueAndIconsKeepTheirAlpha) {
    auto r2 = eng::Renderer::CreateOffscreen(40, 40);
    for (const bool opaque : {true, false}) {
        // The icon pass starts from alpha 0, so pixels that no shape touches, such as (39, 39),
        // must still be see-through in the file.
        r2->Clear({0.1f, 0.2f, 0.3f, opaque ? 1.0f : 0.0f});
        r2->FillCircle({20, 20}, 12, {1, 1, 1, 0.4f});  // a fading notice
        r2->FillRect({0, 0, 10, 10}, {1, 0, 0, 0.5f});
        const std::string path = TempPath(opaque ? "frame.png" : "icon.png");
        ASSERT_TRUE(r2->SavePNG(path, opaque));
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr);
        // A PNG may load in another pixel layout. After this conversion a pixel is four bytes in
        // the order R, G, B, A, which is what the + 3 below relies on.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr);
        int seeThrough = 0;
        // Rows are stepped by pitch and not by width * 4, because SDL may pad the end of a row.
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x)
                seeThrough +=
                    static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3] < 255;
        SDL_FreeSurface(rgba);
        if (opaque)
            EXPECT_EQ(seeThrough, 0);
        else
            EXPECT_GT(seeThrough, 0);
    }
}

TEST_F(RendererTest, BadInputIsRefusedAndLogged) {
    // The expected count rises by one with each kind of bad input below, so the order of the
    // blocks matters when one is added or moved.
    const int errors = eng::Log::ErrorCount();
    EXPECT_EQ(r->LoadImage(TempPath("missing.png")), nullptr);
    EXPECT_EQ(r->LoadImage(TempPath("missing.png")), nullptr);
    EXPECT_EQ(eng::Log::ErrorCount(), errors + 1);  // a failed path is remembered

    const eng::Vertex v[3] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                              {{100, 0}, {255, 255, 255, 255}, {0, 0}},
                              {{0, 100}, {255, 255, 255, 255}, {0, 0}}};
    // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
    const int bad[] = {0, 1, 3};
    r->DrawGeometry(nullptr, v, bad);
    EXPECT_EQ(eng::Log::ErrorCount(), errors + 2);
    // The pixel (10, 10) lies within the triangle (0, 0), (100, 0), (0, 100); black here means
    // that the bad call left it unpainted.
    EXPECT_TRUE(Same(r->ReadPixel(10, 10), kBlack));
    const int good[] = {0, 1, 2};
    // The same vertices with valid indices do draw, so it was the index that got the first call
    // refused.
    r->DrawGeometry(nullptr, v, good);
    EXPECT_TRUE(Same(r->ReadPixel(10, 10), {255, 255, 255, 255}));

    // A path whose parent is a file can't be written.
    const std::string file = TempPath("plain-file");
    // The unnamed stream is destroyed at the end of this statement, which closes the file, so it
    // exists on disk before SavePNG tries to use it as a folder.
    std::ofstream(file) << "x";
    EXPECT_FALSE(r->SavePNG(file + "/shot.png"));
    EXPECT_EQ(eng::Log::ErrorCount(), errors + 3);
    // Reads off the surface give alpha 0, which no pixel on it has after the opaque clear. Row 200
    // is the first one past the end, as rows run from 0 to 199.
    EXPECT_EQ(r->ReadPixel(-1, 5).a, 0);
    EXPECT_EQ(r->ReadPixel(5, 200).a, 0);
}

// A window on SDL's dummy video driver (asked for by name, so it counts as a display): it
// reports its own size and full-screen state, and draws, reads back and saves like a surface.
// An offscreen surface has neither a window size nor full screen.
TEST_F(RendererTest, AWindowReportsItsSizeAndFullScreenAndSavesWhatItDrew) {
    EXPECT_FALSE(r->windowSize().has_value());
    // Asking an offscreen renderer for full screen must change nothing, so the call is made and
    // the state has to stay false.
    r->SetFullscreen(true);
    EXPECT_FALSE(r->fullscreen());

    // SDL looks at this variable when its video part starts, so it has to be set before
    // CreateWindowed. It is cleared right after, ahead of the skip, so later tests do not inherit
    // the driver.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    eng::Renderer::WindowOptions options;
    options.title = "Renderer Test";
    options.width = 120;
    options.height = 90;
    options.vsync = false;
    auto window = eng::Renderer::CreateWindowed(options);
    unsetenv("SDL_VIDEODRIVER");
    if (!window) GTEST_SKIP() << "SDL has no dummy video driver here";
    EXPECT_FALSE(window->offscreen());
    EXPECT_EQ(window->windowSize(), (eng::Size{120, 90}));
    EXPECT_EQ(window->outputSize(), (eng::Size{120, 90}));
    EXPECT_FALSE(window->fullscreen());
    window->SetFullscreen(true);
    EXPECT_TRUE(window->fullscreen());
    window->SetFullscreen(false);
    EXPECT_FALSE(window->fullscreen());

    // The size is read again after going to full screen and back, so the checks below follow the
    // actual output and not the 120 by 90 asked for.
    const eng::Size size = window->outputSize();
    window->Clear({0, 0, 0, 1});
    window->FillRect({0, 0, static_cast<float>(size.width), size.height / 2.0f}, kPaint);
    // At 120 by 90 this is pixel (60, 22), about the middle of the painted upper half.
    EXPECT_TRUE(Same(window->ReadPixel(size.width / 2, size.height / 4), kPaintPx));
    const std::string path = TempPath("window.png");
    // Reading and saving come before Present, because SDL treats the back buffer's contents as
    // invalid once it has been presented.
    ASSERT_TRUE(window->SavePNG(path, /*opaque=*/true));
    window->Present();
    eng::Texture* saved = r->LoadImage(path);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->width(), size.width);
    EXPECT_EQ(saved->height(), size.height);
    // Stretched over 200 by 200, the painted half fills rows 0 to 99, so rows 50 and 150 are in
    // the middle of the two halves, away from the blurred seam.
    r->DrawTexture(*saved, {0, 0, 200, 200});
    EXPECT_TRUE(Same(r->ReadPixel(100, 50), kPaintPx));
    EXPECT_TRUE(Same(r->ReadPixel(100, 150), kBlack));
}

}  // namespace

// A look drawn as one baked sprite against the same layers drawn one by one: the same picture
// up to the rounding of 8-bit colours and of where each separate mask lands (a smaller layer's
// mask may sit half a pixel off the centre when drawn alone).
TEST_F(RendererTest, LayeredCircleLooksLikeItsLayersDrawnOneByOne) {
    using Layer = eng::Renderer::CircleLayer;
    using S = Layer::Shape;
    constexpr eng::Color kFill{0.94f, 0.28f, 0.44f, 1}, kPattern{1, 0.84f, 0.88f, 1};
    constexpr eng::Color kRim{0.1f, 0.1f, 0.3f, 1}, kGlass{0.2f, 0.9f, 0.5f, 0.5f};
    // Layers are painted first to last, so later ones lie on top. The angle is in degrees and
    // matters to bands only.
    struct Look {
        const char* name;
        std::vector<Layer> layers;
        float angle;
        eng::Vec2 centre;
    };
    // A layer lists its shape, radius, inner size and colour. The inner size is a ring's inner
    // radius or half a band's width, and discs leave it at 0. In the degenerate look, a band of
    // radius 10 and half-width 12 is simply a disc, a ring with inner radius 0 is one too, and a
    // ring from 5 to 5 or a disc of radius 0 paints nothing. Fractional centres make masks land
    // between pixels.
    const Look looks[] = {
        {"stripe upright", {{S::Disc, 20, 0, kFill}, {S::Band, 20, 7.2f, kPattern}}, 0, {100, 100}},
        {"stripe turned",
         {{S::Disc, 20, 0, kFill}, {S::Band, 20, 7.2f, kPattern}},
         -37,
         {100.3f, 99.6f}},
        {"stripe backwards",
         {{S::Disc, 12, 0, kFill}, {S::Band, 12, 4.3f, kPattern}},
         -150,
         {60, 140}},
        {"dot", {{S::Disc, 20, 0, kFill}, {S::Disc, 8.4f, 0, kPattern}}, 0, {100.5f, 100.5f}},
        {"ring pattern", {{S::Disc, 20, 0, kFill}, {S::Ring, 14.8f, 10, kPattern}}, 0, {100, 100}},
        {"rim", {{S::Disc, 20, 0, kFill}, {S::Ring, 20, 16, kRim}}, 0, {100, 100}},
        {"stripe, rim, see-through",
         {{S::Disc, 20, 0, kGlass}, {S::Band, 20, 7.2f, kPattern}, {S::Ring, 20, 17, kGlass}},
         50,
         {99.2f, 100.7f}},
        // Degenerate layers become discs or go, as in the single calls.
        {"wide band, flat ring, nothing",
         {{S::Disc, 20, 0, kRim},
          {S::Band, 10, 12, kFill},
          {S::Ring, 6, 0, kPattern},
          {S::Ring, 5, 5, kFill},
          {S::Disc, 0, 0, kFill}},
         20,
         {100, 100}},
        // Past the largest sprite: drawn one by one, exactly.
        {"large", {{S::Disc, 80, 0, kFill}, {S::Band, 80, 20, kPattern}}, 30, {100, 100}},
    };
    constexpr eng::Color kBack{0.11f, 0.15f, 0.25f, 1};
    // Clears, draws and copies out the frame row by row, 40,000 pixels in all. Both ways of
    // drawing go through here, so the same index means the same place in both results.
    auto frame = [&](const std::function<void()>& draw) {
        r->Clear(kBack);
        draw();
        std::vector<eng::Color32> px;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) px.push_back(r->ReadPixel(x, y));
        return px;
    };
    for (const Look& look : looks) {
        // This is the reference: the single calls in layer order, with the angle passed just to
        // the band, as discs and rings look the same however they are turned.
        const auto separate = frame([&] {
            for (const Layer& l : look.layers) {
                if (l.shape == S::Disc) r->FillCircle(look.centre, l.radius, l.color);
                if (l.shape == S::Ring) r->FillRing(look.centre, l.radius, l.inner, l.color);
                if (l.shape == S::Band)
                    r->FillCircleBand(look.centre, l.radius, l.inner, look.angle, l.color);
            }
        });
        const auto baked =
            frame([&] { r->FillCircleLayers(look.centre, look.layers, look.angle); });
        int painted = 0, off = 0, far = 0;
        for (size_t i = 0; i < baked.size(); ++i) {
            const eng::Color32 a = separate[i], b = baked[i];
            // The largest difference over red, green and blue; alpha is left out.
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            // Pixel 0 is the top left corner, which none of the looks reaches, so it stands for
            // the background. The count is of reference pixels that differ from it.
            painted += a.r != separate[0].r || a.g != separate[0].g || a.b != separate[0].b;
            off += d > 4;
            far += d > 128;
        }
        // Guards the next check, since two blank frames would agree perfectly. A disc of radius 20
        // paints about 1,257 pixels, which allows roughly 125 to differ.
        EXPECT_GT(painted, 100) << look.name;
        // Only a rim of edge pixels may differ, and none by much.
        EXPECT_LE(off, painted / 10) << look.name;
        EXPECT_EQ(far, 0) << look.name;
    }
}

// The window carries the desktop entry's id as its Wayland app id, unless the player set one
// of their own; the id's presence never keeps the window from opening.
TEST(RendererWindowTest, CarriesTheDesktopIdUnlessThePlayerSetOne) {
    // `want` is the value the environment variable must hold once the window has been opened.
    struct Case {
        const char* name;
        const char* preset;  // the player's SDL_VIDEO_WAYLAND_WMCLASS, or none
        const char* want;
    } cases[] = {
        {"none set", nullptr, "org.example.rendertest"},
        {"the player's", "my.own.id", "my.own.id"},
    };
    for (const Case& c : cases) {
        // Both branches set the starting state outright, so neither the shell running the tests
        // nor the previous pass can decide the outcome.
        if (c.preset)
            setenv("SDL_VIDEO_WAYLAND_WMCLASS", c.preset, 1);
        else
            unsetenv("SDL_VIDEO_WAYLAND_WMCLASS");
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        eng::Renderer::WindowOptions options;
        options.title = "Renderer Test";
        options.width = 60;
        options.height = 40;
        options.vsync = false;
        options.appId = "org.example.rendertest";
        auto window = eng::Renderer::CreateWindowed(options);
        unsetenv("SDL_VIDEODRIVER");
        if (!window) GTEST_SKIP() << "SDL has no dummy video driver here";
        // The id is read back from this process's environment, where CreateWindowed has to leave
        // it, so the check works on the dummy driver without a Wayland session.
        const char* id = std::getenv("SDL_VIDEO_WAYLAND_WMCLASS");
        ASSERT_NE(id, nullptr) << c.name;
        EXPECT_STREQ(id, c.want) << c.name;
    }
    // Tests that run later in this process should not find an id left over from the loop.
    unsetenv("SDL_VIDEO_WAYLAND_WMCLASS");
}
