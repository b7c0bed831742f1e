#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/IntRect.h"
#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/platform/WindowGeometry.h"
#include "engine/render/TextStyle.h"
#include "engine/render/Vertex.h"

namespace eng {

class GeometryBatch;
class ImageLoader;
class MaskCache;
class RenderTarget;
class ScaledImageCache;
class ShapeTessellator;
class TextCache;
class Texture;

// Drawing in output pixels (origin at the top left, y down), with two back ends:
//  - a window: accelerated when the machine allows, software otherwise; Present() shows a
//    frame. On a HiDPI display it draws at the window's full pixel size (outputSize() is
//    the drawable's, windowSize() the window's in the desktop's units);
//  - an offscreen software surface that needs no display and no video driver; it keeps the
//    last frame, which can be read back and saved as PNG.
// Draws take effect in call order. Shapes are queued and handed to SDL in as few calls as
// possible (consecutive shapes that share a texture go in one call); anything that reads or
// shows the pixels flushes the queue first.
//
// The work is done by the render folder's own classes, whose headers bring in SDL and are
// private to the engine: RenderTarget (the window or surface), ShapeTessellator and
// GeometryBatch (shapes as queued triangles), MaskCache (round shapes as sprites), TextCache,
// ImageLoader and PngWriter.
class Renderer {
  public:
    struct WindowOptions {
        std::string title;
        int width = 0;
        int height = 0;
        bool resizable = true;
        bool vsync = true;
        // Where the window opens, given the usable area of each display (the primary first);
        // empty: `width` x `height`, centred, windowed.
        std::function<WindowGeometry::Placement(const std::vector<IntRect>& displays)> place;
        // The Wayland app id (the desktop entry's id); empty: SDL's default. A player's own
        // SDL_VIDEO_WAYLAND_WMCLASS wins.
        std::string appId;
        // The application identity's title, size and desktop id (Application::identity()).
        static WindowOptions FromIdentity();
    };

    // Opens a window; null (with the reason in the engine log) when no display or renderer
    // is available.
    static std::unique_ptr<Renderer> CreateWindowed(const WindowOptions& options);
    static std::unique_ptr<Renderer> CreateWindowed() {
        return CreateWindowed(WindowOptions::FromIdentity());
    }
    // An offscreen surface of the given size (at least 1 x 1); null (logged) when SDL fails.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
    // An offscreen surface of the application identity's size.
    static std::unique_ptr<Renderer> CreateOffscreen();

    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool offscreen() const;
    // Size of the drawing area in pixels (a window's follows its resizes).
    Size outputSize() const;
    // The window's size in window units, those of its pointer events (on a high-density
    // display fewer than its pixels); none offscreen.
    std::optional<Size> windowSize() const;
    // Whether the window fills the screen (at the desktop's resolution); false offscreen,
    // where SetFullscreen does nothing.
    bool fullscreen() const;
    // Leaving full screen puts the window back at the size and place it had before.
    void SetFullscreen(bool on);
    // The window's windowed size and place (the one it had before going full screen, while
    // there) and whether it is full screen: what the next start opens at. None offscreen.
    std::optional<WindowGeometry::Placement> placement() const;
    // The window or surface and its SDL renderer (RenderTarget.h, which brings in SDL): for
    // the render folder's own code and for benchmarks that measure against SDL itself.
    RenderTarget& target() const { return *target_; }

    // Fills the whole output (ignoring the clip rectangle) with `color`.
    void Clear(Color color);
    // Round shapes, edges anti-aliased. Radii in pixels; nothing is drawn for radius <= 0.
    void FillCircle(Vec2 center, float radius, Color color);
    // The circle of `outerRadius` minus the one of `innerRadius`.
    void FillRing(Vec2 center, float outerRadius, float innerRadius, Color color);
    // The part of a circle within `halfWidth` of the diameter at `angleDegrees` (clockwise on
    // screen from the x axis): the stripe across a ball.
    void FillCircleBand(Vec2 center, float radius, float halfWidth, float angleDegrees,
                        Color color);
    // One of the round shapes FillCircleLayers draws around a common centre: a disc of `radius`,
    // the ring between `inner` and `radius`, or the band of half-width `inner` across the circle
    // of `radius`.
    struct CircleLayer {
        enum class Shape { Disc, Ring, Band };
        Shape shape = Shape::Disc;
        float radius = 0;
        float inner = 0;
        Color color;
    };
    // Draws `layers` over each other in order, as FillCircle, FillRing and FillCircleBand
    // would (bands turned by `angleDegrees`), but as one copy of a sprite made once per look,
    // size and angle step: a ball with its pattern and rim costs one copy. Layers that are not
    // drawn (radius <= 0, transparent, ...) are left out; when a layer is larger than sprites
    // are made, or there are too many, they are drawn one by one.
    void FillCircleLayers(Vec2 center, std::span<const CircleLayer> layers, float angleDegrees = 0);
    // A convex polygon, either winding; edges anti-aliased. Fewer than 3 points draw nothing.
    // A concave outline is drawn as the fan from its first point.
    void FillConvexPolygon(std::span<const Vec2> points, Color color);
    void FillRect(const Rect& rect, Color color);
    // A rectangle of `size` centred on `center`, turned by `angleDegrees` (clockwise on screen).
    void FillBox(Vec2 center, Vec2 size, float angleDegrees, Color color);
    // A line of `thickness` pixels with square ends.
    void DrawLine(Vec2 a, Vec2 b, float thickness, Color color);
    // Connected segments with round joins; `closed` also joins the last point to the first.
    void DrawPolyline(std::span<const Vec2> points, float thickness, Color color,
                      bool closed = false);

    // Draws UTF-8 `text` with its anchor at `at` (see TextStyle) and returns the box it took;
    // an empty text, one the font can't render (logged), or one that would lie wholly
    // outside the clip (not even rasterised then) draws nothing and returns an empty box at
    // `at`.
    Rect DrawText(std::string_view text, Vec2 at, const TextStyle& style);
    // Size in pixels DrawText would take.
    Vec2 MeasureText(std::string_view text, const TextStyle& style);
    // Makes now what DrawText would make on its first call for `text` in `style` (the font
    // size opened, its glyphs rendered, the text's texture), drawing nothing.
    void PrepareText(std::string_view text, const TextStyle& style);
    // How many texts' textures are kept (a text drawn again, or made ahead, adds none).
    size_t textsKept() const;
    // Font files for regular and bold text (DejaVu Sans by default).
    void SetFonts(std::string regular, std::string bold);

    // Loads an image file (PNG and the other formats SDL_image reads) once per path; later
    // calls return the same texture. Null when it can't be read (logged once).
    Texture* LoadImage(const std::string& path);
    // Starts reading `files` (as LoadImage would) on a worker thread, so images a screen
    // will show are ready before it does; UploadDecodedImages hands the ones read to the
    // back end, until `budgetSeconds` are spent, and returns how many are still to come.
    void DecodeImages(std::vector<std::string> files);
    size_t UploadDecodedImages(double budgetSeconds);
    // The same image desaturated (its luminance in every channel), made once per path: the
    // grey look of disabled UI.
    Texture* LoadGreyImage(const std::string& path);
    // Draws `texture` (or its `source` part, in texels) into `dest`, tinted by `tint`, turned
    // by `angleDegrees` (clockwise on screen) about the centre of `dest`.
    void DrawTexture(const Texture& texture, const Rect& dest, Color tint = {},
                     float angleDegrees = 0, const IntRect* source = nullptr);
    // Raw triangles; `texture` may be null. Indices refer to `vertices`.
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices);

    // Limits later draws to `rect`; null draws everywhere again.
    void SetClipRect(const IntRect* rect);

    // The layer: a picture of the output's size kept from frame to frame, for what stays still
    // (see BackdropCache). Between BeginLayer and EndLayer every draw goes into it exactly as
    // it would to the output, starting with a Clear; the clip is unset in it until set again.
    // False (logged once) when the back end can't draw into a texture: then draws still go to
    // the output. EndLayer restores the output's clip as it was.
    bool BeginLayer();
    void EndLayer();
    // Starts a frame with the layer's pixels, as Clear starts one with a colour (the whole
    // output, whatever the clip).
    void ClearToLayer();

    // Hands every queued draw to the back end.
    void Flush();
    // Shows the frame (window) or just flushes (offscreen, where the surface keeps it).
    void Present();
    // Seconds Present() has spent so far waiting for the display to take frames (0
    // offscreen): a frame's length less what this grew by is the game's own work.
    double presentWaitSeconds() const;
    // Images kept scaled to a size they are drawn at again and again (software only; the
    // copies look as a rescaling copy would).
    size_t scaledImagesKept() const;

    // The colour of one output pixel of what has been drawn so far; transparent black when
    // (x, y) is outside the output.
    Color32 ReadPixel(int x, int y);
    // Writes what has been drawn so far as a PNG file, creating missing parent directories.
    // With `opaque` the file has no alpha channel (a frame of the game, which is opaque
    // however its translucent shapes left the surface's alpha); without, the alpha is kept
    // (an icon). False (logged) on failure. For a window, call it before Present(): a
    // presented frame's contents are undefined.
    bool SavePNG(const std::string& path, bool opaque = false);

  private:
    explicit Renderer(std::unique_ptr<RenderTarget> target);
    static std::unique_ptr<Renderer> Make(std::unique_ptr<RenderTarget> target);
    void QueueMask(int kind, Vec2 center, float radius, float inner, float angleDegrees,
                   Color color);
    void FillRadialBand(Vec2 center, float innerRadius, float outerRadius, Color color);
    // True when the unwrapped `text` drawn at `at` would lie wholly outside the clip.
    bool TextOutsideClip(std::string_view text, Vec2 at, const TextStyle& style);

    std::unique_ptr<RenderTarget> target_;
    bool software_;  // software rasteriser: no filtering, so masks land on whole pixels
    std::unique_ptr<GeometryBatch> batch_;
    std::unique_ptr<ShapeTessellator> shapes_;
    std::unique_ptr<MaskCache> masks_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<ImageLoader> images_;
    std::unique_ptr<ScaledImageCache> scaled_;
    std::unique_ptr<Texture> layer_;
    bool inLayer_ = false;
    bool layerFailed_ = false;
};

}  // namespace eng
