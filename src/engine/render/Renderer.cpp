/*
 * Turns drawing calls in output pixels into SDL work on the window or surface behind target_.
 * Round shapes become mask sprites and other shapes triangles, both queued in batch_; text, images
 * and the software rectangle fill go straight to SDL and flush that queue first, so call order
 * holds. Clear or ClearToLayer starts a frame by dropping what is still queued, and Present,
 * ReadPixel and SavePNG flush before they show or read pixels. Between BeginLayer and EndLayer the
 * same calls land in a texture kept for later frames. software_, fixed at construction, picks
 * plain copies and fills over triangles where it can.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/MaskCache.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ScaledImageCache.h"
#include "engine/render/SdlColor.h"
#include "engine/render/SdlError.h"
#include "engine/render/SdlTexture.h"
#include "engine/render/ShapeTessellator.h"
#include "engine/render/TextCache.h"

namespace eng {

// `place` stays empty here, so the window opens centred and windowed at the identity's size.
Renderer::WindowOptions Renderer::WindowOptions::FromIdentity() {
    const AppIdentity& id = Application::identity();
    WindowOptions o;
    o.title = id.name;
    o.width = id.width;
    o.height = id.height;
    o.appId = id.desktopId;
    return o;
}

std::unique_ptr<Renderer> Renderer::CreateWindowed(const WindowOptions& options) {
    return Make(RenderTarget::OpenWindow(options));
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    return Make(RenderTarget::MakeOffscreen(width, height));
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen() {
    const AppIdentity& id = Application::identity();
    return CreateOffscreen(id.width, id.height);
}

// A null target passes through as a null Renderer, so the constructor can rely on having a target.
std::unique_ptr<Renderer> Renderer::Make(std::unique_ptr<RenderTarget> target) {
    if (!target) return nullptr;
    return std::unique_ptr<Renderer>(new Renderer(std::move(target)));
}

// software_ is read from the member target_, not from the parameter, which has been moved from by
// then. This needs target_ declared before software_ in the class.
Renderer::Renderer(std::unique_ptr<RenderTarget> target)
    : target_(std::move(target)), software_(target_->software()) {
    SDL_Renderer* sdl = target_->sdl();
    images_ = std::make_unique<ImageLoader>(sdl, !software_);
    scaled_ = std::make_unique<ScaledImageCache>(sdl);
    batch_ = std::make_unique<GeometryBatch>(sdl, software_);
    shapes_ = std::make_unique<ShapeTessellator>();
    masks_ = std::make_unique<MaskCache>(sdl, !software_);
    // Queued triangles name their mask texture by pointer. Before the cache gives one up, the
    // batch must draw what still uses it, or the later flush would refer to a dead texture. The
    // captured raw pointer holds because batch_ lives until after masks_ is gone.
    masks_->SetEvictListener([batch = batch_.get()](SDL_Texture* t) { batch->FlushIfUsing(t); });
    texts_ = std::make_unique<TextCache>(sdl, !software_);
}

Renderer::~Renderer() {
    // Textures go before the renderer that owns them.
    batch_->Discard();
    // Destroyed between BeginLayer and EndLayer, the SDL renderer is still aimed at the layer's
    // texture; it goes back to its output before that texture is released.
    if (inLayer_) SDL_SetRenderTarget(target_->sdl(), nullptr);
    // scaled_ isn't reset here: members are destroyed in reverse order of declaration, which
    // releases it before target_ and the SDL renderer inside.
    layer_.reset();
    masks_.reset();
    texts_.reset();
    images_.reset();
}

bool Renderer::offscreen() const {
    return target_->offscreen();
}

Size Renderer::outputSize() const {
    return target_->outputSize();
}

std::optional<Size> Renderer::windowSize() const {
    return target_->windowSize();
}

bool Renderer::fullscreen() const {
    return target_->fullscreen();
}

void Renderer::SetFullscreen(bool on) {
    target_->SetFullscreen(on);
}

std::optional<WindowGeometry::Placement> Renderer::placement() const {
    return target_->placement();
}

// Works on the current target: the layer between BeginLayer and EndLayer, the output otherwise.
// SDL's clear ignores the clip rectangle and does not blend, so the colour's alpha is stored as
// given.
void Renderer::Clear(Color color) {
    // Whatever is still queued would be painted over anyway.
    batch_->Discard();
    const Size size = outputSize();
    // A frame starts on the output, not in the layer drawn within it.
    if (!inLayer_) scaled_->BeginFrame(size.width, size.height);
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(target_->sdl(), c.r, c.g, c.b, c.a);
    SDL_RenderClear(target_->sdl());
}

// Draws one round shape as a sprite from the mask cache. `kind` is a MaskCache::Kind carried as an
// int, since Renderer.h only forward-declares that class. Callers have already ruled out empty
// shapes and radii above kMaxRadius.
void Renderer::QueueMask(int kind, Vec2 center, float radius, float inner, float angleDegrees,
                         Color color) {
    const Color32 c = Color32::From(color);
    // In software an upright mask is copied with its colour baked in (see MaskCache); a band
    // (a ball's stripe) comes already turned, so it is copied too instead of rasterised as two
    // turned triangles for every ball in every frame.
    const bool band = static_cast<MaskCache::Kind>(kind) == MaskCache::Kind::Band;
    // A band at 30 degrees in software is baked: the cache gets colour and angle, and the result
    // is copied upright. On an accelerated target the same band uses the uncoloured upright mask,
    // turned below as two triangles and tinted by `c`.
    const bool baked = software_ && (angleDegrees == 0 || band);
    const MaskCache::Mask* mask =
        baked
            ? masks_->Get(static_cast<MaskCache::Kind>(kind), radius, inner, ToSdl(c), angleDegrees)
            : masks_->Get(static_cast<MaskCache::Kind>(kind), radius, inner);
    if (!mask) return;
    if (angleDegrees == 0 || baked) return batch_->CopySquare(mask->texture, mask->size, center, c);
    // The float divisor keeps the half pixel of an odd size: a 33 pixel mask reaches 16.5 pixels
    // each way from the centre.
    const auto quad = ShapeTessellator::TurnedSquare(center, mask->size / 2.0f, angleDegrees, c);
    batch_->Queue(mask->texture, quad, ShapeTessellator::kQuadIndices);
}

// Works in two passes: the first translates the layers into mask layers and counts the visible
// ones, the second draws them either as one combined sprite or through the single-shape calls,
// which start again from the original layers.
void Renderer::FillCircleLayers(Vec2 center, std::span<const CircleLayer> layers,
                                float angleDegrees) {
    // The layers as the single-shape calls would draw them: degenerate rings and bands become
    // discs, invisible layers go.
    std::array<MaskCache::Layer, MaskCache::kMaxLayers> masks;
    size_t n = 0;
    bool oneByOne = false;
    for (const CircleLayer& l : layers) {
        MaskCache::Kind kind = MaskCache::Kind::Disc;
        float inner = 0;
        // A ring with no hole stays a Disc. With radius 20, inner 0 gives a disc, inner 18 a ring,
        // and inner 20 or more is skipped. The negated comparisons also drop NaN sizes.
        if (l.shape == CircleLayer::Shape::Ring && !(l.inner <= 0)) {
            if (!(l.radius > l.inner)) continue;
            kind = MaskCache::Kind::Ring;
            inner = l.inner;
        } else if (l.shape == CircleLayer::Shape::Band) {
            if (!(l.inner > 0)) continue;
            // A band at least as wide as its circle covers all of it, so radius 20 with half-width
            // 25 stays the Disc set above, while half-width 5 becomes a Band.
            if (l.inner < l.radius) kind = MaskCache::Kind::Band, inner = l.inner;
        }
        if (!(l.radius > 0) || l.color.a <= 0) continue;
        // Tested after the skips above, so invisible layers don't use up room in the array.
        // Stopping halfway loses nothing: the partly filled `masks` is ignored and the loop below
        // goes through all the layers.
        if (n == masks.size() || l.radius > MaskCache::kMaxRadius) {
            oneByOne = true;
            break;
        }
        masks[n++] = {kind, l.radius, inner, ToSdl(l.color)};
    }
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
    // The sprite already holds each layer's colour, so it is copied with opaque white, which
    // leaves the colours as they are.
    if (mask) batch_->CopySquare(mask->texture, mask->size, center, {255, 255, 255, 255});
}

void Renderer::FillCircle(Vec2 center, float radius, Color color) {
    // Written as !(radius > 0) so that a NaN radius is turned away along with zero and negative
    // ones.
    if (!(radius > 0) || color.a <= 0) return;
    if (radius <= MaskCache::kMaxRadius)
        QueueMask(static_cast<int>(MaskCache::Kind::Disc), center, radius, 0, 0, color);
    else
        FillRadialBand(center, 0, radius, color);
}

void Renderer::FillRing(Vec2 center, float outerRadius, float innerRadius, Color color) {
    // Tested before the radii are compared, so a ring without a hole becomes a full circle. After
    // that, equal or swapped radii draw nothing.
    if (innerRadius <= 0) return FillCircle(center, outerRadius, color);
    if (!(outerRadius > innerRadius) || color.a <= 0) return;
    if (outerRadius <= MaskCache::kMaxRadius)
        QueueMask(static_cast<int>(MaskCache::Kind::Ring), center, outerRadius, innerRadius, 0,
                  color);
    else
        FillRadialBand(center, innerRadius, outerRadius, color);
}

void Renderer::FillCircleBand(Vec2 center, float radius, float halfWidth, float angleDegrees,
                              Color color) {
    if (!(radius > 0) || !(halfWidth > 0) || color.a <= 0) return;
    // The stripe then covers the whole circle, and the angle no longer matters: radius 10 with
    // half-width 12 is a plain disc.
    if (halfWidth >= radius) return FillCircle(center, radius, color);
    if (radius <= MaskCache::kMaxRadius)
        QueueMask(static_cast<int>(MaskCache::Kind::Band), center, radius, halfWidth, angleDegrees,
                  color);
    else
        FillConvexPolygon(ShapeTessellator::BandOutline(center, radius, halfWidth, angleDegrees),
                          color);
}

// Circles and rings too large for a mask come here and are drawn as untextured triangles; an inner
// radius of 0 gives the full disc.
void Renderer::FillRadialBand(Vec2 center, float inner, float outer, Color color) {
    const ShapeTessellator::Mesh m =
        shapes_->RadialBand(center, inner, outer, Color32::From(color));
    batch_->Queue(nullptr, m.vertices, m.indices);
}

void Renderer::FillConvexPolygon(std::span<const Vec2> points, Color color) {
    if (points.size() < 3 || color.a <= 0) return;
    const double area2 = ShapeTessellator::TwiceArea(points);
    // Points on one line enclose no area and are dropped here. The absolute value lets both
    // windings through, and the signed area goes on to the tessellator.
    if (std::fabs(area2) < 1e-6) return;
    if (software_ && ShapeTessellator::IsUprightRect(points)) {
        // The software rasteriser's triangles cost several times more per pixel than its
        // rectangle fill, and backgrounds cover the whole screen.
        const float x0 = std::min(points[0].x, points[2].x);
        const float y0 = std::min(points[0].y, points[2].y);
        return FillRect(
            {x0, y0, std::fabs(points[2].x - points[0].x), std::fabs(points[2].y - points[0].y)},
            color);
    }
    const ShapeTessellator::Mesh m = shapes_->ConvexPolygon(points, area2, Color32::From(color));
    batch_->Queue(nullptr, m.vertices, m.indices);
}

void Renderer::FillRect(const Rect& rect, Color color) {
    if (!(rect.w > 0) || !(rect.h > 0) || color.a <= 0) return;
    // Upright rectangles stay crisp: UI panels and walls line up with the pixel grid.
    const Color32 c = Color32::From(color);
    if (software_) {
        // The fill below bypasses the batch, so shapes queued earlier must reach SDL first or they
        // would end up on top of this rectangle.
        batch_->Flush();
        // Both edges are rounded, and the size is their difference, so rectangles that share an
        // edge meet without a gap or overlap. With x 10.4 and width 5.3 the edges are 10 and 16,
        // making 6 pixels; a neighbour starting at 15.7 also starts at 16.
        const int x0 = static_cast<int>(std::lround(rect.x));
        const int y0 = static_cast<int>(std::lround(rect.y));
        const SDL_Rect r{x0, y0, static_cast<int>(std::lround(rect.x + rect.w)) - x0,
                         static_cast<int>(std::lround(rect.y + rect.h)) - y0};
        SDL_Renderer* sdl = target_->sdl();
        // An opaque colour simply overwrites the pixels, which spares the rasteriser blending
        // them. The mode is SDL state that outlasts this call, so it is set for each fill.
        SDL_SetRenderDrawBlendMode(sdl, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
        if (SDL_RenderFillRect(sdl, &r) != 0) LogSdlError("filling a rectangle failed");
        return;
    }
    // The corners run top left, top right, bottom left, bottom right, the order kQuadIndices has
    // to match to join them into two triangles. The empty last member is the texture position,
    // unused without a texture.
    const Vertex v[4] = {{{rect.x, rect.y}, c, {}},
                         {{rect.x + rect.w, rect.y}, c, {}},
                         {{rect.x, rect.y + rect.h}, c, {}},
                         {{rect.x + rect.w, rect.y + rect.h}, c, {}}};
    batch_->Queue(nullptr, v, ShapeTessellator::kQuadIndices);
}

void Renderer::FillBox(Vec2 center, Vec2 size, float angleDegrees, Color color) {
    // An unturned box takes the rectangle path and keeps its crisp edges; any other angle goes
    // through the polygon path with anti-aliased ones.
    if (angleDegrees == 0)
        return FillRect({center.x - size.x / 2, center.y - size.y / 2, size.x, size.y}, color);
    FillConvexPolygon(ShapeTessellator::Box(center, size, angleDegrees), color);
}

void Renderer::DrawLine(Vec2 a, Vec2 b, float thickness, Color color) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Coincident ends have no direction, and the division by `len` below needs a length above
    // zero.
    if (len < 1e-6f || !(thickness > 0)) return;
    // Hairlines are drawn one pixel wide and fainter, which reads the same and keeps the
    // rasteriser away from slivers.
    if (thickness < 1) {
        color.a *= thickness;
        thickness = 1;
    }
    // (nx, ny) is the line's normal scaled to half the thickness. From (0,0) to (10,0) with
    // thickness 4 it is (0,2), so the corners are (0,2), (10,2), (10,-2), (0,-2), in order around
    // the outline as the polygon call needs.
    const float nx = -dy / len * thickness / 2, ny = dx / len * thickness / 2;
    const Vec2 quad[4] = {
        {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
    FillConvexPolygon(quad, color);
}

void Renderer::DrawPolyline(std::span<const Vec2> points, float thickness, Color color,
                            bool closed) {
    const size_t n = points.size();
    if (n < 2) return;
    // Closing needs at least three points: with two, the closing segment would draw the same line
    // again. Four points give three segments open and four closed, the modulo below leading the
    // last one back to point 0.
    const size_t segments = closed && n > 2 ? n : n - 1;
    for (size_t i = 0; i < segments; ++i)
        DrawLine(points[i], points[(i + 1) % n], thickness, color);
    if (thickness <= 2) return;  // joins of thin lines are too small to see
    // An open line gets discs only at its inner points, so its two ends stay square; a closed one
    // gets a disc at every point.
    for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i)
        FillCircle(points[i], thickness / 2, color);
}

namespace {

// Where a text of `w` x `h` pixels anchored at `at` lands.
SDL_FRect TextPlace(Vec2 at, float w, float h, const TextStyle& style, bool wholePixels) {
    SDL_FRect dest{at.x, at.y, w, h};
    // Left and top alignment need no shift. A 41 x 20 text centred both ways on (100,50) starts at
    // (79.5,40), which whole-pixel placement rounds to (80,40).
    if (style.align == TextStyle::Align::Center) dest.x -= dest.w / 2;
    if (style.align == TextStyle::Align::Right) dest.x -= dest.w;
    if (style.valign == TextStyle::VAlign::Middle) dest.y -= dest.h / 2;
    if (style.valign == TextStyle::VAlign::Bottom) dest.y -= dest.h;
    if (wholePixels) {
        dest.x = std::round(dest.x);
        dest.y = std::round(dest.y);
    }
    return dest;
}

}  // namespace

// Errs towards false: a text wrongly kept only costs its drawing, while one wrongly dropped would
// be missing from the screen.
bool Renderer::TextOutsideClip(std::string_view text, Vec2 at, const TextStyle& style) {
    // A wrapped text's size is known only once it is laid out, which is the cost to save.
    if (style.wrapWidth > 0 || text.find('\n') != std::string_view::npos) return false;
    SDL_Rect clip{};
    SDL_Renderer* sdl = target_->sdl();
    if (SDL_RenderIsClipEnabled(sdl)) {
        SDL_RenderGetClipRect(sdl, &clip);
    } else {
        const Size size = outputSize();
        clip = {0, 0, size.width, size.height};
    }
    // The anchor lies on the text's box (a corner, the middle of an edge or the centre): one
    // anchored inside the clip is in view, and needs no measuring (shaping, and the first time
    // loading every glyph).
    if (at.x >= static_cast<float>(clip.x) && at.x < static_cast<float>(clip.x + clip.w) &&
        at.y >= static_cast<float>(clip.y) && at.y < static_cast<float>(clip.y + clip.h))
        return false;
    const SDL_Point size = texts_->Measure(text, style);
    const SDL_FRect d =
        TextPlace(at, static_cast<float>(size.x), static_cast<float>(size.y), style, false);
    // An outline widens the text's image by twice its width, which moves an anchored image
    // by up to that much; a pixel more for rounding.
    const float pad = static_cast<float>(std::max(0, style.outline)) * 2 + 1;
    // With a clip starting at x 0 and no outline, `pad` is 1. A 50 pixel wide text at x -60 ends
    // at -9 with it and is dropped; one at -50.5 ends at 0.5 and is drawn.
    return d.x + d.w + pad <= static_cast<float>(clip.x) ||
           d.y + d.h + pad <= static_cast<float>(clip.y) ||
           d.x - pad >= static_cast<float>(clip.x + clip.w) ||
           d.y - pad >= static_cast<float>(clip.y + clip.h);
}

Rect Renderer::DrawText(std::string_view text, Vec2 at, const TextStyle& style) {
    // A text wholly outside the clip (a long list's rows out of view) is not rasterised.
    if (style.color.a <= 0 || TextOutsideClip(text, at, style)) return {at.x, at.y, 0, 0};
    const TextCache::Entry* e = texts_->Get(text, style);
    if (!e || style.color.a <= 0) return {at.x, at.y, 0, 0};
    const SDL_FRect dest = TextPlace(at, static_cast<float>(e->width),
                                     static_cast<float>(e->height), style, software_);
    // The text is copied straight away rather than queued, so earlier shapes must go out first.
    // For the same reason TextCache, unlike the mask cache, is given no evict listener.
    batch_->Flush();
    const SDL_Color c = ToSdl(style.color);
    // A baked entry has the colour in its pixels, and tinting it would apply that colour twice;
    // any other entry takes its colour here. Alpha is applied at the copy in both cases.
    if (e->baked)
        SDL_SetTextureColorMod(e->texture, 255, 255, 255);
    else
        SDL_SetTextureColorMod(e->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e->texture, c.a);
    SDL_RenderCopyF(target_->sdl(), e->texture, nullptr, &dest);
    return {dest.x, dest.y, dest.w, dest.h};
}

void Renderer::PrepareText(std::string_view text, const TextStyle& style) {
    // Fills the same cache entry that DrawText looks up, so text and style must match the later
    // call for it to help.
    texts_->Get(text, style);
}

size_t Renderer::textsKept() const {
    return texts_->size();
}

Vec2 Renderer::MeasureText(std::string_view text, const TextStyle& style) {
    const SDL_Point p = texts_->Measure(text, style);
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

void Renderer::SetFonts(std::string regular, std::string bold) {
    texts_->SetFonts(std::move(regular), std::move(bold));
}

Texture* Renderer::LoadImage(const std::string& path) {
    return images_->Load(path);
}

void Renderer::DecodeImages(std::vector<std::string> files) {
    images_->Decode(std::move(files));
}

size_t Renderer::UploadDecodedImages(double budgetSeconds) {
    return images_->UploadDecoded(budgetSeconds);
}

Texture* Renderer::LoadGreyImage(const std::string& path) {
    return images_->LoadGrey(path);
}

void Renderer::DrawTexture(const Texture& texture, const Rect& dest, Color tint, float angleDegrees,
                           const IntRect* source) {
    if (!(dest.w > 0) || !(dest.h > 0) || tint.a <= 0) return;
    batch_->Flush();
    SDL_Texture* t = SdlTexture::Of(texture);
    const SDL_Color c = ToSdl(tint);
    // The tint stays on the texture after the call, and one texture may serve many draws, as
    // LoadImage hands out the same one per path. So colour and alpha are set for every draw, even
    // an untinted one.
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_FRect to{dest.x, dest.y, dest.w, dest.h};
    SDL_Rect from{};
    if (source) from = {source->x, source->y, source->w, source->h};
    // The software rasteriser copies to whole pixels of the truncated size; at a size other
    // than the image's it rescales on every copy, so a size drawn frame after frame is scaled
    // once and copied as it is.
    const int w = static_cast<int>(dest.w), h = static_cast<int>(dest.h);
    const int fromW = source ? source->w : texture.width(),
              fromH = source ? source->h : texture.height();
    // A 128 x 64 image drawn at 64.7 x 32.2 asks for a 64 x 32 copy. When Find has none to give,
    // the draw falls through to the ordinary copy below, which rescales.
    if (software_ && angleDegrees == 0 && (w != fromW || h != fromH))
        if (SDL_Texture* scaled = scaled_->Find(texture, source ? &from : nullptr, w, h)) {
            // The scaled copy is a texture of its own and doesn't share the tint set on `t`.
            SDL_SetTextureColorMod(scaled, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(scaled, c.a);
            // The destination takes the copy's exact size, so SDL has nothing left to rescale. No
            // source rectangle is passed because the requested part was already given to Find.
            to.w = static_cast<float>(w);
            to.h = static_cast<float>(h);
            SDL_RenderCopyF(target_->sdl(), scaled, nullptr, &to);
            return;
        }
    if (angleDegrees == 0)
        SDL_RenderCopyF(target_->sdl(), t, source ? &from : nullptr, &to);
    else
        SDL_RenderCopyExF(target_->sdl(), t, source ? &from : nullptr, &to, angleDegrees, nullptr,
                          SDL_FLIP_NONE);
}

// Takes triangles from the caller, so the indices are checked before the batch reads vertices
// through them. With 4 vertices only 0 to 3 are valid; a single bad index, or a count that isn't a
// multiple of 3, drops the whole call. An empty list passes.
void Renderer::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                            std::span<const int> indices) {
    const int n = static_cast<int>(vertices.size());
    if (indices.size() % 3 != 0 ||
        std::any_of(indices.begin(), indices.end(), [n](int i) { return i < 0 || i >= n; })) {
        Log::Error("renderer: DrawGeometry given indices outside its vertices; nothing drawn");
        return;
    }
    batch_->Queue(texture ? SdlTexture::Of(*texture) : nullptr, vertices, indices);
}

void Renderer::SetClipRect(const IntRect* rect) {
    // The clip applies to draws as SDL receives them, so those queued under the old one must go
    // out before it changes.
    batch_->Flush();
    if (!rect) {
        SDL_RenderSetClipRect(target_->sdl(), nullptr);
        return;
    }
    const SDL_Rect r{rect->x, rect->y, rect->w, rect->h};
    SDL_RenderSetClipRect(target_->sdl(), &r);
}

bool Renderer::BeginLayer() {
    // Layers don't nest, and one failure is final: layerFailed_ is not cleared again, so later
    // frames don't retry or log anew. The caller should pair EndLayer with a true result only.
    if (layerFailed_ || inLayer_) return false;
    // Shapes queued so far belong to the output and must reach it before the target changes.
    batch_->Flush();
    const Size size = outputSize();
    // The texture is kept while the output keeps its size. After a resize a new one is made, whose
    // contents are undefined until the caller's Clear.
    if (!layer_ || layer_->width() != size.width || layer_->height() != size.height) {
        layer_.reset();
        SDL_Texture* t = SDL_CreateTexture(target_->sdl(), SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, size.width, size.height);
        if (!t) {
            LogSdlError("can't make a layer texture; drawing every frame in full");
            layerFailed_ = true;
            return false;
        }
        // Copied over the whole output as it stands: the layer is opaque where drawn, and
        // its texels go to the output unblended and unfiltered.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        layer_ = std::make_unique<SdlTexture>(t, size.width, size.height);
    }
    if (SDL_SetRenderTarget(target_->sdl(), SdlTexture::Of(*layer_)) != 0) {
        LogSdlError("can't draw into the layer; drawing every frame in full");
        layerFailed_ = true;
        // Without a layer, ClearToLayer falls back to a plain Clear instead of copying a texture
        // that was never drawn.
        layer_.reset();
        return false;
    }
    SDL_RenderSetClipRect(target_->sdl(), nullptr);
    inLayer_ = true;
    return true;
}

void Renderer::EndLayer() {
    if (!inLayer_) return;
    // These shapes belong in the layer; flushed after the switch, they would land on the output.
    batch_->Flush();
    // SDL brings back the output's own clip rectangle when the target returns to it, so nothing is
    // restored by hand.
    SDL_SetRenderTarget(target_->sdl(), nullptr);
    inLayer_ = false;
}

void Renderer::ClearToLayer() {
    // With no layer made yet, the frame starts opaque black. The same happens inside a layer,
    // since a texture can't be copied onto itself while it is the target.
    if (!layer_ || inLayer_) return Clear({0, 0, 0, 1});
    batch_->Discard();
    const Size size = outputSize();
    scaled_->BeginFrame(size.width, size.height);
    // Unlike SDL's clear, a copy obeys the clip, which would leave the rest of the output with old
    // pixels. The clip stays unset until SetClipRect sets it again.
    SDL_RenderSetClipRect(target_->sdl(), nullptr);
    if (SDL_RenderCopy(target_->sdl(), SdlTexture::Of(*layer_), nullptr, nullptr) != 0)
        LogSdlError("copying the layer failed");
}

// There are two queues: the batch hands its triangles to SDL, and SDL then runs its own list of
// commands. The order matters, as the second call only covers what SDL has already received.
void Renderer::Flush() {
    batch_->Flush();
    SDL_RenderFlush(target_->sdl());
}

void Renderer::Present() {
    batch_->Flush();
    target_->Present();
}

size_t Renderer::scaledImagesKept() const {
    return scaled_->kept();
}

double Renderer::presentWaitSeconds() const {
    return target_->presentWaitSeconds();
}

Color32 Renderer::ReadPixel(int x, int y) {
    const Size size = outputSize();
    // Answered before the flush, so a position outside the output doesn't break up the batch.
    if (x < 0 || y < 0 || x >= size.width || y >= size.height) return {0, 0, 0, 0};
    Flush();
    return target_->ReadPixel(x, y);
}

bool Renderer::SavePNG(const std::string& path, bool opaque) {
    Flush();
    const RenderTarget::Frame frame = target_->ReadFrame();
    // A frame that couldn't be read gives false without touching the file. The handle lives until
    // the return, so the pixels stay valid while the PNG is written.
    return frame && PngWriter::Write(frame.get(), path, opaque);
}

}  // namespace eng
