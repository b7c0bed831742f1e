/*
 * Turns drawing calls into SDL work on a window or on an in-memory surface. Small round shapes
 * become textured quads from the mask cache, while large ones and polygons become triangles; both
 * gather in one batch that lasts as long as the texture stays the same. Texture copies, clip
 * changes and reads flush that batch first, so shapes land in the order they were asked for. A
 * software renderer takes separate paths that copy or fill upright rectangles instead of
 * rasterising triangles.
 */
#include "engine/render/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/OutputFile.h"
#include "engine/render/MaskCache.h"
#include "engine/render/SdlColor.h"
#include "engine/render/TextCache.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

SDL_Vertex Vertex(float x, float y, SDL_Color c, float u = 0, float v = 0) {
    return {{x, y}, c, {u, v}};
}

void LogSdlError(const std::string& what) {
    Log::Error("renderer: " + what + ": " + SDL_GetError());
}

// Quarter turns per full circle of a large round shape: about one segment per 4 pixels of
// rim keeps the outline smooth without flooding the rasteriser.
int SegmentsFor(float radius) {
    // One segment per 4 pixels of rim: radius 100 has a rim of 628.3 pixels, which gives 158
    // segments. The floor of 32 holds up to a radius of about 20, the cap of 512 from about 326.
    return std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi_v<float> * radius / 4)), 32,
                      512);
}

}  // namespace

// Takes title and size from the application identity; the other options keep their defaults.
Renderer::WindowOptions Renderer::WindowOptions::FromIdentity() {
    const AppIdentity& id = Application::identity();
    WindowOptions o;
    o.title = id.name;
    o.width = id.width;
    o.height = id.height;
    return o;
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen() {
    const AppIdentity& id = Application::identity();
    return CreateOffscreen(id.width, id.height);
}

// Builds the renderer step by step. An early return destroys `r`, and the destructor undoes just
// the steps already recorded in its members, so each handle has to be stored there as soon as it
// exists.
std::unique_ptr<Renderer> Renderer::CreateWindowed(const WindowOptions& options) {
    std::unique_ptr<Renderer> r(new Renderer());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogSdlError("no video");
        return nullptr;
    }
    // Set only after SDL accepted the subsystem, so that the destructor's quit is matched by an
    // init.
    r->videoInit_ = true;
    // Without a display SDL may fall back to a driver that opens no real window; that counts
    // as no display, unless someone asked for that driver by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL may report no driver as null, and a std::string can't be built from null.
    const std::string name = driver ? driver : "";
    if ((name == "offscreen" || name == "dummy" || name == "evdev") &&
        !SDL_getenv("SDL_VIDEODRIVER")) {
        Log::Warning("no display: SDL offers only its \"" + name + "\" video driver");
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    r->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, options.width), std::max(1, options.height), flags);
    if (!r->window_) {
        LogSdlError("can't open a window");
        return nullptr;
    }
    // The icon is optional: an unreadable file costs a warning and the window stays.
    if (const std::string icon = Application::iconPath(); !icon.empty()) {
        if (SDL_Surface* image = IMG_Load(icon.c_str())) {
            SDL_SetWindowIcon(r->window_, image);
            SDL_FreeSurface(image);
        } else {
            Log::Warning("renderer: can't read the window icon " + icon + ": " + IMG_GetError());
        }
    }
    // Vsync is asked for only together with acceleration; the software fallback below goes without
    // it.
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    r->renderer_ = SDL_CreateRenderer(r->window_, -1, rflags);
    if (!r->renderer_) {
        Log::Warning(std::string("renderer: no accelerated renderer (") + SDL_GetError() +
                     "), drawing in software");
        r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r->renderer_) {
        LogSdlError("can't create a renderer");
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r->renderer_, &info);
    // Read back from the renderer SDL made, since either attempt above may have produced it. The
    // flag picks mask filtering, baked colours and the rectangle paths for the rest of this
    // object's life.
    r->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!r->Init()) return nullptr;
    return r;
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    std::unique_ptr<Renderer> r(new Renderer());
    // A software renderer on a plain surface: no SDL_Init, so no display or driver is needed.
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
    if (!r->surface_) {
        LogSdlError("can't make an offscreen surface");
        return nullptr;
    }
    // The renderer draws straight into surface_ but doesn't own it, so both handles are kept and
    // the destructor frees the renderer first.
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) {
        LogSdlError("can't create the offscreen renderer");
        return nullptr;
    }
    r->software_ = true;
    if (!r->Init()) return nullptr;
    return r;
}

bool Renderer::Init() {
    // The static initialiser runs once per process, however many renderers are made. Missing PNG
    // support is only logged, and Init still succeeds.
    static const bool imageReady = [] {
        // PNG support is what the game needs; other formats load if SDL_image has them.
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
            Log::Warning(std::string("renderer: PNG loading unavailable: ") + IMG_GetError());
        return true;
    }();
    (void)imageReady;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    masks_ = std::make_unique<MaskCache>(renderer_, !software_);
    // Queued quads hold just the texture pointer. If the cache needs room and picks the texture
    // the batch is using, those quads must be drawn before it is destroyed.
    masks_->SetEvictListener([this](SDL_Texture* t) {
        if (t == batchTexture_) FlushBatch();
    });
    texts_ = std::make_unique<TextCache>(renderer_, !software_);
    return true;
}

Renderer::~Renderer() {
    // Textures go before the renderer that owns them.
    batchTexture_ = nullptr;
    masks_.reset();
    texts_.reset();
    images_.clear();
    // Handles are null or false where creation stopped early, so a half-built renderer releases
    // only what it got. The surface and window go after the renderer that draws into them.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Offscreen the surface itself gives the size. For a window SDL is asked for the output in pixels,
// which can differ from the window's own size on scaled displays.
SDL_Point Renderer::outputSize() const {
    SDL_Point p{0, 0};
    if (surface_) return {surface_->w, surface_->h};
    SDL_GetRendererOutputSize(renderer_, &p.x, &p.y);
    return p;
}

void Renderer::Clear(Color color) {
    // Whatever is still queued would be painted over anyway.
    batchVertices_.clear();
    // batchTexture_ may keep its old value: with no indices queued, the next Queue simply replaces
    // it.
    batchIndices_.clear();
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

// Appends triangles to the current batch, copying both spans so the caller may reuse its buffers
// at once. A texture, however, must live until the batch is flushed.
void Renderer::Queue(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                     std::span<const int> indices) {
    // One SDL geometry call takes one texture, so a change of texture ends the batch. Untextured
    // shapes count as the null texture and batch with each other.
    if (texture != batchTexture_ && !batchIndices_.empty()) FlushBatch();
    batchTexture_ = texture;
    // Indices arrive relative to their own vertices and are moved behind those already queued:
    // with 4 vertices waiting, 0, 1, 3 become 4, 5, 7.
    const int base = static_cast<int>(batchVertices_.size());
    batchVertices_.insert(batchVertices_.end(), vertices.begin(), vertices.end());
    for (int i : indices) batchIndices_.push_back(base + i);
}

// Draws everything queued in one call. The batch is emptied even when SDL fails, so a bad batch is
// logged once and not tried again with the next shapes.
void Renderer::FlushBatch() {
    if (!batchIndices_.empty()) {
        if (SDL_RenderGeometry(renderer_, batchTexture_, batchVertices_.data(),
                               static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                               static_cast<int>(batchIndices_.size())) != 0)
            LogSdlError("drawing shapes failed");
    }
    batchVertices_.clear();
    batchIndices_.clear();
}

// Draws one disc, ring or band from a cached mask. `kind` carries a MaskCache::Kind as an int. The
// radius must not exceed MaskCache::kMaxRadius; the Fill methods check that before they call.
void Renderer::QueueMask(int kind, SDL_FPoint center, float radius, float inner, float angleDegrees,
                         Color color) {
    const SDL_Color c = ToSdl(color);
    // In software an upright mask is copied with its colour baked in (see MaskCache); a band
    // (a ball's stripe) comes already turned, so it is copied too instead of rasterised as two
    // turned triangles for every ball in every frame.
    const bool band = static_cast<MaskCache::Kind>(kind) == MaskCache::Kind::Band;
    const bool baked = software_ && (angleDegrees == 0 || band);
    const MaskCache::Mask* mask =
        baked ? masks_->Get(static_cast<MaskCache::Kind>(kind), radius, inner, c, angleDegrees)
              : masks_->Get(static_cast<MaskCache::Kind>(kind), radius, inner);
    // Without a mask the shape is left out for this call; the cache has logged a texture failure
    // itself.
    if (!mask) return;
    // A baked band is already turned inside its mask, so it takes the upright copy whatever its
    // angle.
    if (angleDegrees == 0 || baked) return CopyMask(mask->texture, mask->size, center, c);
    // Discs and rings arrive with angle 0, so this part serves bands on the GPU: an upright white
    // mask on a turned quad, coloured through its vertices.
    const float half = mask->size / 2.0f;
    const float a = angleDegrees * std::numbers::pi_v<float> / 180;
    // Scaling by half the mask size first leaves only sums for the corners. At 90 degrees cs is 0
    // and sn is half, so the top-left corner moves to (+half, -half), the top right.
    const float cs = std::cos(a) * half, sn = std::sin(a) * half;
    // Corners (-1,-1), (1,-1), (-1,1), (1,1) turned clockwise on screen (y down).
    const SDL_Vertex v[4] = {Vertex(center.x - cs + sn, center.y - sn - cs, c, 0, 0),
                             Vertex(center.x + cs + sn, center.y + sn - cs, c, 1, 0),
                             Vertex(center.x - cs - sn, center.y - sn + cs, c, 0, 1),
                             Vertex(center.x + cs - sn, center.y + sn + cs, c, 1, 1)};
    static constexpr int kIndices[] = {0, 1, 3, 0, 3, 2};
    Queue(mask->texture, v, kIndices);
}

// Draws a whole mask upright around `center`. The software path ignores `tint`, so the colour must
// already be baked into the mask there; the GPU path applies it through the vertices.
void Renderer::CopyMask(SDL_Texture* mask, int size, SDL_FPoint center, SDL_Color tint) {
    const float x0 = center.x - size / 2.0f, y0 = center.y - size / 2.0f;
    if (software_) {
        // A plain copy, pixel for pixel (it keeps the mask's own edge smoothing).
        FlushBatch();
        // The corner is snapped to whole pixels and the size left alone, so the copy is never
        // scaled: a 12-pixel mask centred at 20.3 starts at 14.3 and lands on 14.
        const SDL_Rect dst{static_cast<int>(std::round(x0)), static_cast<int>(std::round(y0)), size,
                           size};
        if (SDL_RenderCopy(renderer_, mask, nullptr, &dst) != 0)
            LogSdlError("drawing a shape failed");
        return;
    }
    const float x1 = x0 + size, y1 = y0 + size;
    const SDL_Vertex v[4] = {Vertex(x0, y0, tint, 0, 0), Vertex(x1, y0, tint, 1, 0),
                             Vertex(x0, y1, tint, 0, 1), Vertex(x1, y1, tint, 1, 1)};
    // Split along the top-left to bottom-right diagonal, the order in which SDL's software
    // path recognises an upright quad and copies it as a rectangle.
    static constexpr int kIndices[] = {0, 1, 3, 0, 3, 2};
    Queue(mask, v, kIndices);
}

// Draws concentric shapes as a single copy of one composed mask. It goes back to one call per
// shape when just one layer is visible, when more than MaskCache::kMaxLayers are, or when a
// visible one is too large for a mask.
void Renderer::FillCircleLayers(SDL_FPoint center, std::span<const CircleLayer> layers,
                                float angleDegrees) {
    // The layers as the single-shape calls would draw them: degenerate rings and bands become
    // discs, invisible layers go.
    std::array<MaskCache::Layer, MaskCache::kMaxLayers> masks;
    size_t n = 0;
    bool oneByOne = false;
    for (const CircleLayer& l : layers) {
        MaskCache::Kind kind = MaskCache::Kind::Disc;
        float inner = 0;
        // A ring without a hole skips this branch and stays a disc. The negated tests also drop a
        // ring whose inner radius is NaN, as FillRing does.
        if (l.shape == CircleLayer::Shape::Ring && !(l.inner <= 0)) {
            if (!(l.radius > l.inner)) continue;
            kind = MaskCache::Kind::Ring;
            inner = l.inner;
        } else if (l.shape == CircleLayer::Shape::Band) {
            if (!(l.inner > 0)) continue;
            // A band at least as wide as the circle covers all of it: radius 10 with inner 12
            // stays a disc, and its inner size stays 0.
            if (l.inner < l.radius) kind = MaskCache::Kind::Band, inner = l.inner;
        }
        if (!(l.radius > 0) || l.color.a <= 0) continue;
        // The count is tested when a further visible layer turns up, so a full set of kMaxLayers
        // is still baked and only the one after it forces separate calls.
        if (n == masks.size() || l.radius > MaskCache::kMaxRadius) {
            oneByOne = true;
            break;
        }
        masks[n++] = {kind, l.radius, inner, ToSdl(l.color)};
    }
    // The loop walks the original layers, not the filtered ones. The Fill methods apply the same
    // tests again, so degenerate and invisible layers come out the same.
    if (oneByOne || n == 1) {
        // One shape alone draws as before: untinted masks on the GPU are shared by every colour.
        for (const CircleLayer& l : layers) {
            switch (l.shape) {
                case CircleLayer::Shape::Disc:
                    FillCircle(center, l.radius, l.color);
                    break;
                case CircleLayer::Shape::Ring:
                    FillRing(center, l.radius, l.inner, l.color);
                    break;
                case CircleLayer::Shape::Band:
                    FillCircleBand(center, l.radius, l.inner, angleDegrees, l.color);
                    break;
            }
        }
        return;
    }
    if (n == 0) return;
    const MaskCache::Mask* mask = masks_->GetLayers({masks.data(), n}, angleDegrees);
    // The layer colours are in the mask already, so a white tint leaves them unchanged.
    if (mask) CopyMask(mask->texture, mask->size, center, {255, 255, 255, 255});
}

void Renderer::FillCircle(SDL_FPoint center, float radius, Color color) {
    // Written as a negation so that a NaN radius is refused along with zero and negative ones.
    if (!(radius > 0) || color.a <= 0) return;
    if (radius <= MaskCache::kMaxRadius)
        QueueMask(static_cast<int>(MaskCache::Kind::Disc), center, radius, 0, 0, color);
    else
        FillRadialBand(center, 0, radius, color);
}

void Renderer::FillRing(SDL_FPoint center, float outerRadius, float innerRadius, Color color) {
    // Without a hole this is a disc. Checking it first means the ring code below sees a positive
    // inner radius.
    if (innerRadius <= 0) return FillCircle(center, outerRadius, color);
    if (!(outerRadius > innerRadius) || color.a <= 0) return;
    if (outerRadius <= MaskCache::kMaxRadius)
        QueueMask(static_cast<int>(MaskCache::Kind::Ring), center, outerRadius, innerRadius, 0,
                  color);
    else
        FillRadialBand(center, innerRadius, outerRadius, color);
}

void Renderer::FillCircleBand(SDL_FPoint center, float radius, float halfWidth, float angleDegrees,
                              Color color) {
    if (!(radius > 0) || !(halfWidth > 0) || color.a <= 0) return;
    // The band's straight edges lie outside the circle, so the angle no longer matters.
    if (halfWidth >= radius) return FillCircle(center, radius, color);
    if (radius <= MaskCache::kMaxRadius)
        QueueMask(static_cast<int>(MaskCache::Kind::Band), center, radius, halfWidth, angleDegrees,
                  color);
    else
        FillBandPolygon(center, radius, halfWidth, angleDegrees, color);
}

// Builds a large disc or ring as triangles: n points on each of several circles, joined by strips,
// plus a centre fan for a disc. An inner radius of 0 asks for a disc.
void Renderer::FillRadialBand(SDL_FPoint center, float inner, float outer, Color color) {
    // Concentric rings of vertices; the outermost (and innermost, for a ring) carry alpha 0
    // one pixel beyond the edge so the rim fades like the masks do.
    const SDL_Color solid = ToSdl(color);
    const SDL_Color clear{solid.r, solid.g, solid.b, 0};
    const int n = SegmentsFor(outer);
    std::vector<float> radii;
    std::vector<SDL_Color> colors;
    if (inner > 0) {
        // For inner 70 and outer 100 the circles are 69.5, 70.5, 99.5 and 100.5 with alpha none,
        // full, full, none, so both edges fade over one pixel.
        radii = {std::max(0.0f, inner - 0.5f), inner + 0.5f, outer - 0.5f, outer + 0.5f};
        // In a ring thinner than a pixel the solid circles would cross. For 100 to 100.4 they
        // would be 100.5 and 99.9, so both move to the middle, 100.2, and the radii keep rising
        // outwards.
        if (radii[2] < radii[1]) radii[1] = radii[2] = (inner + outer) / 2;
        colors = {clear, solid, solid, clear};
    } else {
        radii = {outer - 0.5f, outer + 0.5f};
        colors = {solid, clear};
    }
    // Scratch buffers are kept between calls to save allocations. Queue copies them, so the next
    // shape may overwrite them.
    auto& v = scratchVertices_;
    auto& idx = scratchIndices_;
    v.clear();
    idx.clear();
    const int rings = static_cast<int>(radii.size());
    for (int ring = 0; ring < rings; ++ring) {
        for (int i = 0; i < n; ++i) {
            const float a = 2 * std::numbers::pi_v<float> * i / n;
            v.push_back(Vertex(center.x + std::cos(a) * radii[ring],
                               center.y + std::sin(a) * radii[ring], colors[ring]));
        }
    }
    for (int ring = 0; ring + 1 < rings; ++ring) {
        for (int i = 0; i < n; ++i) {
            // The wrap joins the last point back to the first and closes the circle.
            const int j = (i + 1) % n;
            // a and b lie on this circle, d and c outside them on the next; two triangles fill the
            // gap. An outer radius of 100 gives 158 points, so a ring has 632 vertices and 2844
            // indices.
            const int a = ring * n + i, b = ring * n + j, c = (ring + 1) * n + j,
                      d = (ring + 1) * n + i;
            idx.insert(idx.end(), {a, b, c, a, c, d});
        }
    }
    // A disc still has an open middle. The fan runs from a centre vertex to the first circle,
    // whose points are indices 0 to n - 1.
    if (inner <= 0) {
        const int mid = static_cast<int>(v.size());
        v.push_back(Vertex(center.x, center.y, solid));
        for (int i = 0; i < n; ++i) idx.insert(idx.end(), {mid, i, (i + 1) % n});
    }
    Queue(nullptr, v, idx);
}

void Renderer::FillBandPolygon(SDL_FPoint center, float radius, float halfWidth, float angleDegrees,
                               Color color) {
    // The circle with its points clamped into the band traces the band's outline exactly.
    const int n = SegmentsFor(radius);
    const float turn = angleDegrees * std::numbers::pi_v<float> / 180;
    const float cs = std::cos(turn), sn = std::sin(turn);
    std::vector<SDL_FPoint> points;
    points.reserve(n);
    for (int i = 0; i < n; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * i / n;
        const float x = std::cos(a) * radius;
        // Worked out upright and turned afterwards. With radius 100 and half width 20, the topmost
        // point (0, 100) becomes (0, 20), so the cut-off arcs flatten into the band's straight
        // sides.
        const float y = std::clamp(std::sin(a) * radius, -halfWidth, halfWidth);
        points.push_back({center.x + x * cs - y * sn, center.y + x * sn + y * cs});
    }
    FillConvexPolygon(points, color);
}

namespace {

// Four corners in order around a rectangle whose sides are parallel to the screen's.
bool IsUprightRect(std::span<const SDL_FPoint> p) {
    // The two cases are a first side that runs vertically or horizontally. Equality is exact, so a
    // rectangle turned by the slightest angle takes the triangle path. The span must hold four
    // points.
    return (p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y) ||
           (p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x);
}

}  // namespace

// Fills the polygon with a solid fan and surrounds it with a fading fringe. Points must run in
// order around a convex outline, in either direction.
void Renderer::FillConvexPolygon(std::span<const SDL_FPoint> points, Color color) {
    const int n = static_cast<int>(points.size());
    if (n < 3 || color.a <= 0) return;
    // Twice the signed area, summed edge by edge; its sign tells the winding. The 10-pixel square
    // (0,0), (10,0), (10,10), (0,10) gives 200. Doubles are used because large products nearly
    // cancel for small shapes far from the origin.
    double area2 = 0;
    for (int i = 0; i < n; ++i) {
        const SDL_FPoint& p = points[i];
        const SDL_FPoint& q = points[(i + 1) % n];
        area2 += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    // Points on one line or on one spot enclose nothing and have no winding to tell outside from
    // inside.
    if (std::fabs(area2) < 1e-6) return;
    if (software_ && n == 4 && IsUprightRect(points)) {
        // The software rasteriser's triangles cost several times more per pixel than its
        // rectangle fill, and backgrounds cover the whole screen.
        const float x0 = std::min(points[0].x, points[2].x);
        const float y0 = std::min(points[0].y, points[2].y);
        return FillRect(
            {x0, y0, std::fabs(points[2].x - points[0].x), std::fabs(points[2].y - points[0].y)},
            color);
    }
    // Flips the normals for the opposite winding, so that they point outwards either way.
    const float side = area2 > 0 ? 1.0f : -1.0f;

    // Outward unit normal of edge i (from point i to point i + 1).
    std::vector<SDL_FPoint> normals(n);
    for (int i = 0; i < n; ++i) {
        const SDL_FPoint& p = points[i];
        const SDL_FPoint& q = points[(i + 1) % n];
        // The edge turned by a quarter: for the square above, the top edge (10, 0) gives (0, -10),
        // which points up and out on a y-down screen.
        float nx = (q.y - p.y) * side, ny = -(q.x - p.x) * side;
        const float len = std::sqrt(nx * nx + ny * ny);
        // A repeated point makes an edge without length, whose normal stays zero instead of being
        // divided by zero.
        if (len > 0) nx /= len, ny /= len;
        normals[i] = {nx, ny};
    }
    const SDL_Color solid = ToSdl(color);
    const SDL_Color clear{solid.r, solid.g, solid.b, 0};
    auto& v = scratchVertices_;
    auto& idx = scratchIndices_;
    v.clear();
    idx.clear();
    for (int i = 0; i < n; ++i) v.push_back(Vertex(points[i].x, points[i].y, solid));
    // A one-pixel fringe fading to transparent outside every edge: the polygon's anti-aliasing.
    for (int i = 0; i < n; ++i) {
        // The normals of the edges before and after this point. Adding n before the modulo keeps
        // the index from going negative at point 0.
        const SDL_FPoint a = normals[(i + n - 1) % n], b = normals[i];
        float mx = a.x + b.x, my = a.y + b.y;
        const float len = std::sqrt(mx * mx + my * my);
        // Opposite normals cancel at a spike that folds back on itself and leave no direction
        // between them, so the following edge's normal is used.
        if (len < 1e-4f) {
            mx = b.x, my = b.y;
        } else {
            mx /= len, my /= len;
        }
        // Mitre so the fringe keeps its width along both edges; capped at sharp corners.
        const float cosHalf = mx * b.x + my * b.y;
        // At a right angle cosHalf is 0.707 and the scale 1.414, so the fringe corner moves 2.12
        // pixels diagonally, which is 1.5 along each axis. The cap of 4 limits the reach of a
        // sharp corner to 6 pixels.
        const float scale = cosHalf > 0.25f ? 1 / cosHalf : 4.0f;
        // 1.5 px rather than 1: the software rasteriser snaps vertices, and a thinner fringe
        // drops out of whole rows.
        v.push_back(
            Vertex(points[i].x + mx * scale * 1.5f, points[i].y + my * scale * 1.5f, clear));
    }
    // A fan from point 0 fills the inside, which works because the outline is convex: four points
    // give 0, 1, 2 and 0, 2, 3.
    for (int i = 1; i + 1 < n; ++i) idx.insert(idx.end(), {0, i, i + 1});
    // The fringe vertex of point i sits at n + i, so each edge and its two fringe vertices make a
    // quad of two triangles.
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        idx.insert(idx.end(), {i, j, n + j, i, n + j, n + i});
    }
    Queue(nullptr, v, idx);
}

void Renderer::FillRect(const SDL_FRect& rect, Color color) {
    if (!(rect.w > 0) || !(rect.h > 0) || color.a <= 0) return;
    // Upright rectangles stay crisp: UI panels and walls line up with the pixel grid.
    const SDL_Color c = ToSdl(color);
    if (software_) {
        FlushBatch();
        // Both edges are rounded and the size is taken between them, so neighbours meet without a
        // gap. From x 10.4 with width 5.3 the fill runs from 10 to 16, and a rectangle starting at
        // 15.7 starts at 16.
        const int x0 = static_cast<int>(std::lround(rect.x));
        const int y0 = static_cast<int>(std::lround(rect.y));
        const SDL_Rect r{x0, y0, static_cast<int>(std::lround(rect.x + rect.w)) - x0,
                         static_cast<int>(std::lround(rect.y + rect.h)) - y0};
        SDL_SetRenderDrawBlendMode(renderer_,
                                   c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        if (SDL_RenderFillRect(renderer_, &r) != 0) LogSdlError("filling a rectangle failed");
        return;
    }
    // On the GPU the rectangle keeps its fractional position and gets no fringe; it joins the
    // untextured batch.
    const SDL_Vertex v[4] = {Vertex(rect.x, rect.y, c), Vertex(rect.x + rect.w, rect.y, c),
                             Vertex(rect.x, rect.y + rect.h, c),
                             Vertex(rect.x + rect.w, rect.y + rect.h, c)};
    static constexpr int kIndices[] = {0, 1, 3, 0, 3, 2};
    Queue(nullptr, v, kIndices);
}

void Renderer::FillBox(SDL_FPoint center, SDL_FPoint size, float angleDegrees, Color color) {
    // Only an angle of exactly 0 takes the plain rectangle; any other becomes a polygon with
    // smoothed edges.
    if (angleDegrees == 0)
        return FillRect({center.x - size.x / 2, center.y - size.y / 2, size.x, size.y}, color);
    const float a = angleDegrees * std::numbers::pi_v<float> / 180;
    const float cs = std::cos(a), sn = std::sin(a);
    const float hx = size.x / 2, hy = size.y / 2;
    SDL_FPoint p[4];
    // Listed around the outline, as FillConvexPolygon needs, and not row by row as the textured
    // quads list theirs.
    const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    for (int i = 0; i < 4; ++i) {
        const float x = corners[i][0], y = corners[i][1];
        p[i] = {center.x + x * cs - y * sn, center.y + x * sn + y * cs};
    }
    FillConvexPolygon(p, color);
}

// Draws the line as a four-cornered polygon with flat ends at `a` and `b`. In software a
// horizontal or vertical line therefore ends up as a plain rectangle fill.
void Renderer::DrawLine(SDL_FPoint a, SDL_FPoint b, float thickness, Color color) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // A line without length has no direction, and the normal below divides by the length.
    if (len < 1e-6f || !(thickness > 0)) return;
    // Hairlines are drawn one pixel wide and fainter, which reads the same and keeps the
    // rasteriser away from slivers.
    if (thickness < 1) {
        // A 0.4-pixel line with alpha 0.5 is drawn 1 pixel wide with alpha 0.2.
        color.a *= thickness;
        thickness = 1;
    }
    // Perpendicular to the line and half the thickness long, so adding and subtracting it gives
    // the two long sides.
    const float nx = -dy / len * thickness / 2, ny = dx / len * thickness / 2;
    const SDL_FPoint quad[4] = {
        {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
    FillConvexPolygon(quad, color);
}

void Renderer::DrawPolyline(std::span<const SDL_FPoint> points, float thickness, Color color,
                            bool closed) {
    const size_t n = points.size();
    if (n < 2) return;
    // Four points give 3 segments open and 4 closed. Two points count as open here, since closing
    // them would draw the same line twice.
    const size_t segments = closed && n > 2 ? n : n - 1;
    for (size_t i = 0; i < segments; ++i)
        DrawLine(points[i], points[(i + 1) % n], thickness, color);
    if (thickness <= 2) return;  // joins of thin lines are too small to see
    // Discs fill the wedge-shaped gaps where thick segments meet. An open line leaves out its two
    // end points, which keeps its ends flat.
    for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i)
        FillCircle(points[i], thickness / 2, color);
}

// Draws cached text aligned around `at` and returns the rectangle it covers, after alignment and
// any rounding. Text that can't be had or is invisible gives an empty rectangle at `at`.
SDL_FRect Renderer::DrawText(std::string_view text, SDL_FPoint at, const TextStyle& style) {
    const TextCache::Entry* e = texts_->Get(text, style);
    if (!e || style.color.a <= 0) return {at.x, at.y, 0, 0};
    SDL_FRect dest{at.x, at.y, static_cast<float>(e->width), static_cast<float>(e->height)};
    // Centred text 80 pixels wide at x 100 starts at 60; right-aligned, it starts at 20.
    if (style.align == TextStyle::Align::Center) dest.x -= dest.w / 2;
    if (style.align == TextStyle::Align::Right) dest.x -= dest.w;
    if (style.valign == TextStyle::VAlign::Middle) dest.y -= dest.h / 2;
    if (style.valign == TextStyle::VAlign::Bottom) dest.y -= dest.h;
    if (software_) {
        // Whole-pixel positions let the software renderer copy the glyphs unshifted.
        dest.x = std::round(dest.x);
        dest.y = std::round(dest.y);
    }
    // The copy below bypasses the batch, so shapes asked for earlier must be drawn now to stay
    // beneath the text.
    FlushBatch();
    const SDL_Color c = ToSdl(style.color);
    // A baked texture has its colour inside, so its modulation is reset to white; otherwise the
    // colour is applied here. Alpha is applied at draw time in both cases. SDL keeps these
    // settings on the texture, so they are set for every draw.
    if (e->baked)
        SDL_SetTextureColorMod(e->texture, 255, 255, 255);
    else
        SDL_SetTextureColorMod(e->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e->texture, c.a);
    SDL_RenderCopyF(renderer_, e->texture, nullptr, &dest);
    return dest;
}

SDL_FPoint Renderer::MeasureText(std::string_view text, const TextStyle& style) {
    const SDL_Point p = texts_->Measure(text, style);
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

void Renderer::SetFonts(std::string regular, std::string bold) {
    texts_->SetFonts(std::move(regular), std::move(bold));
}

// Loads an image once per path and returns the same texture afterwards; the renderer keeps
// ownership. A failed path has a null entry, so later calls return null without reading the file
// or logging again.
Texture* Renderer::LoadImage(const std::string& path) {
    if (auto it = images_.find(path); it != images_.end()) return it->second.get();
    std::unique_ptr<Texture>& slot = images_[path];  // a failure is remembered too
    SDL_Texture* t = IMG_LoadTexture(renderer_, path.c_str());
    if (!t) {
        Log::Error("renderer: can't load image " + path + ": " + IMG_GetError());
        return nullptr;
    }
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    slot = std::make_unique<Texture>(t, w, h);
    return slot.get();
}

Texture* Renderer::LoadGreyImage(const std::string& path) {
    // The suffix lets the grey and the coloured version of one file live side by side in the same
    // map.
    const std::string key = path + "\n(grey)";
    if (auto it = images_.find(key); it != images_.end()) return it->second.get();
    std::unique_ptr<Texture>& slot = images_[key];
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("renderer: can't load image " + path + ": " + IMG_GetError());
        return nullptr;
    }
    // After conversion a pixel is one 32-bit word with alpha on top, whatever the file's format,
    // which the shifts below rely on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        LogSdlError("can't convert image " + path);
        return nullptr;
    }
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // The pitch counts bytes and may include padding, so rows are stepped in bytes before the
        // cast to pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            // The weights add up to 256, so the shift by 8 brings the sum back to 0..255: white
            // stays 255, while pure red gives 255 * 77 / 256, cut to 76. Alpha is kept as it was.
            const Uint32 l =
                (((p >> 16) & 0xff) * 77 + ((p >> 8) & 0xff) * 150 + (p & 0xff) * 29) >> 8;
            row[x] = (p & 0xff000000u) | (l << 16) | (l << 8) | l;
        }
    }
    SDL_UnlockSurface(s);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    // The size is read before the surface is freed, because the Texture needs it afterwards.
    const int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    if (!t) {
        LogSdlError("can't upload image " + path);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    slot = std::make_unique<Texture>(t, w, h);
    return slot.get();
}

// Draws the texture, or the part inside `source`, stretched to `dest`. A turn is made around the
// middle of `dest`.
void Renderer::DrawTexture(const Texture& texture, const SDL_FRect& dest, Color tint,
                           float angleDegrees, const SDL_Rect* source) {
    if (!(dest.w > 0) || !(dest.h > 0) || tint.a <= 0) return;
    FlushBatch();
    const SDL_Color c = ToSdl(tint);
    // Tint and alpha stay on the SDL texture after the draw, so they are set anew here and never
    // inherited from an earlier call.
    SDL_SetTextureColorMod(texture.sdl(), c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture.sdl(), c.a);
    if (angleDegrees == 0)
        SDL_RenderCopyF(renderer_, texture.sdl(), source, &dest);
    else
        SDL_RenderCopyExF(renderer_, texture.sdl(), source, &dest, angleDegrees, nullptr,
                          SDL_FLIP_NONE);
}

void Renderer::DrawGeometry(const Texture* texture, std::span<const SDL_Vertex> vertices,
                            std::span<const int> indices) {
    const int n = static_cast<int>(vertices.size());
    // Indices are checked against the caller's own vertices, because in the shared batch one that
    // is too large could reach another shape's vertices. A count that isn't whole triangles is
    // refused too.
    if (indices.size() % 3 != 0 ||
        std::any_of(indices.begin(), indices.end(), [n](int i) { return i < 0 || i >= n; })) {
        Log::Error("renderer: DrawGeometry given indices outside its vertices; nothing drawn");
        return;
    }
    Queue(texture ? texture->sdl() : nullptr, vertices, indices);
}

void Renderer::SetClipRect(const SDL_Rect* rect) {
    // Shapes still queued belong to the old clip, so they are drawn before it changes. A null
    // `rect` turns clipping off.
    FlushBatch();
    SDL_RenderSetClipRect(renderer_, rect);
}

// Empties both queues, this class's batch and then SDL's own command list, without showing
// anything.
void Renderer::Flush() {
    FlushBatch();
    SDL_RenderFlush(renderer_);
}

void Renderer::Present() {
    FlushBatch();
    // Offscreen there is nothing to show: a flush completes the surface, which keeps the frame for
    // reading.
    if (window_)
        SDL_RenderPresent(renderer_);
    else
        SDL_RenderFlush(renderer_);
}

SDL_Color Renderer::ReadPixel(int x, int y) {
    const SDL_Point size = outputSize();
    // A point outside the output reads as transparent black, the same value a failed read gives.
    if (x < 0 || y < 0 || x >= size.x || y >= size.y) return {0, 0, 0, 0};
    Flush();
    Uint32 pixel = 0;
    const SDL_Rect rect{x, y, 1, 1};
    if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) {
        LogSdlError("can't read a pixel");
        return {0, 0, 0, 0};
    }
    // The word is packed alpha, red, green, blue: 0xFF336699 gives red 0x33, green 0x66, blue 0x99
    // and alpha 0xFF.
    return {static_cast<Uint8>(pixel >> 16), static_cast<Uint8>(pixel >> 8),
            static_cast<Uint8>(pixel), static_cast<Uint8>(pixel >> 24)};
}

namespace {

// SDL_image's PNG writer into a string: an SDL_RWops that only appends.
bool EncodePng(SDL_Surface* surface, std::string& out, std::string& error) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    // The callbacks are plain function pointers and can't capture, so the output string travels in
    // this field.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* ops) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(ops->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* ops, Sint64 offset, int whence) -> Sint64 {
        const auto size =
            static_cast<Sint64>(static_cast<std::string*>(ops->hidden.unknown.data1)->size());
        // Only "where am I": the writer never goes back.
        if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return size;
        return SDL_SetError("a PNG buffer can't seek");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ops, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(ops->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        // The result counts items, not bytes, as SDL's write contract asks.
        return count;
    };
    rw->close = [](SDL_RWops* ops) -> int {
        SDL_FreeRW(ops);
        return 0;
    };
    // The 1 hands `rw` over to SDL_image, which closes it through the callback above; freeing it
    // here too would free it twice.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace

bool Renderer::SavePNG(const std::string& path, bool opaque) {
    Flush();
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent and needs no directory. The error code overload reports a
    // failure here instead of throwing.
    if (!parent.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
        if (ec) {
            Log::Error("renderer: can't create " + parent.string() + ": " + ec.message());
            return false;
        }
    }
    // `source` is what gets encoded, `copy` what this method must free. Offscreen the source is
    // the renderer's own surface, so `copy` stays null and that surface is never freed here.
    SDL_Surface* source = surface_;
    SDL_Surface* copy = nullptr;
    if (!source) {
        const SDL_Point size = outputSize();
        copy = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!copy || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                          copy->pixels, copy->pitch) != 0) {
            LogSdlError("can't read the frame");
            if (copy) SDL_FreeSurface(copy);
            return false;
        }
        source = copy;
    }
    if (opaque) {
        // Three bytes a pixel: an image viewer shows exactly what the window shows.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGB24, 0);
        // The pixels have been converted by now, so the read-back copy can go whether or not the
        // conversion worked.
        if (copy) SDL_FreeSurface(copy);
        if (!rgb) {
            LogSdlError("can't convert the frame for " + path);
            return false;
        }
        source = copy = rgb;
    }
    // Encoded in memory and written with every write checked: SDL's own file writer lets a
    // full disk pass as success and leaves an empty file.
    std::string png;
    std::string error;
    // The file is written only if encoding succeeded, and `error` holds the reason from whichever
    // step failed.
    const bool ok = EncodePng(source, png, error) && OutputFile::WriteWhole(path, png, error);
    if (!ok) Log::Error("renderer: can't save " + path + ": " + error);
    if (copy) SDL_FreeSurface(copy);
    return ok;
}

}  // namespace eng
