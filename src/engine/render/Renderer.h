#pragma once

#include <SDL.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/render/TextStyle.h"

namespace eng {

class MaskCache;
class TextCache;
class Texture;

// Drawing in output pixels (origin at the top left, y down) over one SDL_Renderer, with two
// back ends:
//  - a window: accelerated when the machine allows, software otherwise; Present() shows a
//    frame;
//  - an offscreen software surface that needs no display and no video driver; it keeps the
//    last frame, which can be read back and saved as PNG.
// Draws take effect in call order. Shapes are queued and handed to SDL in as few calls as
// possible (consecutive shapes that share a texture go in one call); anything that reads or
// shows the pixels flushes the queue first.
class Renderer {
  public:
    struct WindowOptions {
        std::string title;
        int width = 0;
        int height = 0;
        bool resizable = true;
        bool vsync = true;
        // The application identity's title and size (Application::identity()).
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

    bool offscreen() const { return surface_ != nullptr; }
    // Size of the drawing area in pixels (a window's follows its resizes).
    SDL_Point outputSize() const;
    SDL_Window* window() const { return window_; }
    SDL_Renderer* sdl() const { return renderer_; }

    // Fills the whole output (ignoring the clip rectangle) with `color`.
    void Clear(Color color);
    // Round shapes, edges anti-aliased. Radii in pixels; nothing is drawn for radius <= 0.
    void FillCircle(SDL_FPoint center, float radius, Color color);
    // The circle of `outerRadius` minus the one of `innerRadius`.
    void FillRing(SDL_FPoint center, float outerRadius, float innerRadius, Color color);
    // The part of a circle within `halfWidth` of the diameter at `angleDegrees` (clockwise on
    // screen from the x axis): the stripe across a ball.
    void FillCircleBand(SDL_FPoint center, float radius, float halfWidth, float angleDegrees,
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
    void FillCircleLayers(SDL_FPoint center, std::span<const CircleLayer> layers,
                          float angleDegrees = 0);
    // A convex polygon, either winding; edges anti-aliased. Fewer than 3 points draw nothing.
    // A concave outline is drawn as the fan from its first point.
    void FillConvexPolygon(std::span<const SDL_FPoint> points, Color color);
    void FillRect(const SDL_FRect& rect, Color color);
    // A rectangle of `size` centred on `center`, turned by `angleDegrees` (clockwise on screen).
    void FillBox(SDL_FPoint center, SDL_FPoint size, float angleDegrees, Color color);
    // A line of `thickness` pixels with square ends.
    void DrawLine(SDL_FPoint a, SDL_FPoint b, float thickness, Color color);
    // Connected segments with round joins; `closed` also joins the last point to the first.
    void DrawPolyline(std::span<const SDL_FPoint> points, float thickness, Color color,
                      bool closed = false);

    // Draws UTF-8 `text` with its anchor at `at` (see TextStyle) and returns the box it took;
    // an empty text, or one the font can't render (logged), draws nothing and returns an
    // empty box at `at`.
    SDL_FRect DrawText(std::string_view text, SDL_FPoint at, const TextStyle& style);
    // Size in pixels DrawText would take.
    SDL_FPoint MeasureText(std::string_view text, const TextStyle& style);
    // Font files for regular and bold text (DejaVu Sans by default).
    void SetFonts(std::string regular, std::string bold);

    // Loads an image file (PNG and the other formats SDL_image reads) once per path; later
    // calls return the same texture. Null when it can't be read (logged once).
    Texture* LoadImage(const std::string& path);
    // The same image desaturated (its luminance in every channel), made once per path: the
    // grey look of disabled UI.
    Texture* LoadGreyImage(const std::string& path);
    // Draws `texture` (or its `source` part, in texels) into `dest`, tinted by `tint`, turned
    // by `angleDegrees` (clockwise on screen) about the centre of `dest`.
    void DrawTexture(const Texture& texture, const SDL_FRect& dest, Color tint = {},
                     float angleDegrees = 0, const SDL_Rect* source = nullptr);
    // Raw triangles; `texture` may be null. Indices refer to `vertices`.
    void DrawGeometry(const Texture* texture, std::span<const SDL_Vertex> vertices,
                      std::span<const int> indices);

    // Limits later draws to `rect`; null draws everywhere again.
    void SetClipRect(const SDL_Rect* rect);

    // Hands every queued draw to SDL.
    void Flush();
    // Shows the frame (window) or just flushes (offscreen, where the surface keeps it).
    void Present();

    // The colour of one output pixel of what has been drawn so far; transparent black when
    // (x, y) is outside the output.
    SDL_Color ReadPixel(int x, int y);
    // Writes what has been drawn so far as a PNG file, creating missing parent directories.
    // With `opaque` the file has no alpha channel (a frame of the game, which is opaque
    // however its translucent shapes left the surface's alpha); without, the alpha is kept
    // (an icon). False (logged) on failure. For a window, call it before Present(): a
    // presented frame's contents are undefined.
    bool SavePNG(const std::string& path, bool opaque = false);

  private:
    Renderer() = default;
    bool Init();
    bool software() const { return software_; }
    // Queues triangles sharing `texture` (null: plain colour).
    void Queue(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
               std::span<const int> indices);
    void QueueMask(int kind, SDL_FPoint center, float radius, float inner, float angleDegrees,
                   Color color);
    // An upright copy of a mask of `size` pixels centred on `center`: pixel for pixel in
    // software (colour baked in), else a quad tinted by `tint`.
    void CopyMask(SDL_Texture* mask, int size, SDL_FPoint center, SDL_Color tint);
    void FillRadialBand(SDL_FPoint center, float innerRadius, float outerRadius, Color color);
    void FillBandPolygon(SDL_FPoint center, float radius, float halfWidth, float angleDegrees,
                         Color color);
    void FlushBatch();

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoInit_ = false;
    bool software_ = false;  // software rasteriser: no filtering, so masks land on whole pixels
    std::unique_ptr<MaskCache> masks_;
    std::unique_ptr<TextCache> texts_;
    std::unordered_map<std::string, std::unique_ptr<Texture>> images_;

    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    std::vector<SDL_Vertex> scratchVertices_;
    std::vector<int> scratchIndices_;
};

}  // namespace eng
