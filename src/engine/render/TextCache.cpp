/*
 * Turns a string and a style into a texture that is kept for later draws. A lookup builds a key
 * from what changes the pixels; on a miss the text is laid out, rendered to a surface with a
 * cached font, uploaded and put at the front of the list, which drops its last texture when full.
 * One-line texts are measured through a separate table of sizes without making a texture, while
 * wrapped ones are measured by rendering them. The list owns the textures and the map only points
 * into it, so both must change together.
 */
#include "engine/render/TextCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Fonts.h"
#include "engine/render/LineLayout.h"
#include "engine/render/SdlColor.h"

namespace eng {

namespace {

int PixelSize(const TextStyle& style) {
    // Rounds halves away from zero before clamping: 31.5 gives 32, 0.2 gives 1 and 900 gives 512.
    // Measure and Get both go through here, so they agree on the font.
    return std::clamp(static_cast<int>(std::lround(style.size)), 1, 512);
}

bool NeedsWrapping(std::string_view text, const TextStyle& style) {
    return style.wrapWidth > 0 || text.find('\n') != std::string_view::npos;
}

// Draws `src` over `dst` at (x, y), both 32-bit ARGB with straight alpha: "over" keeps what
// lies under the transparent parts of `src` (SDL's blend onto a transparent surface would
// darken the edges of the glyphs).
void Over(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    // Gives the loops a known layout of 4 bytes a pixel, alpha in the top byte. If the conversion
    // fails, `dst` stays as it was.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return;
    SDL_LockSurface(s);
    SDL_LockSurface(dst);
    for (int row = 0; row < s->h; ++row) {
        const int dy = y + row;
        // Rows and columns that fall outside `dst` are skipped, so (x, y) may be negative or the
        // image may overhang.
        if (dy < 0 || dy >= dst->h) continue;
        const auto* from =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + row * s->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
        for (int col = 0; col < s->w; ++col) {
            const int dx = x + col;
            if (dx < 0 || dx >= dst->w) continue;
            const Uint32 a = from[col], b = to[dx];
            // Most pixels of a glyph's image are empty, solid, or over nothing; "over" leaves
            // one of the two as it is there (what the blend below rounds to as well).
            const Uint32 sa8 = a >> 24, da8 = b >> 24;
            if (sa8 == 0) continue;
            if (sa8 == 255 || da8 == 0) {
                to[dx] = a;
                continue;
            }
            const float sa = static_cast<float>(a >> 24) / 255,
                        da = static_cast<float>(b >> 24) / 255;
            // Straight alpha needs the colours weighted by alpha and divided by the result's.
            // White at alpha 128 over black at alpha 128 gives oa = 0.502 + 0.502 * 0.498 = 0.752,
            // stored as 192, with channels of 255 * 0.502 / 0.752 = 170.
            const float oa = sa + da * (1 - sa);
            if (oa <= 0) continue;
            auto mix = [&](int shift) {
                const float sc = static_cast<float>((a >> shift) & 255);
                const float dc = static_cast<float>((b >> shift) & 255);
                return static_cast<Uint32>(std::lround((sc * sa + dc * da * (1 - sa)) / oa));
            };
            to[dx] = (static_cast<Uint32>(std::lround(oa * 255)) << 24) | (mix(16) << 16) |
                     (mix(8) << 8) | mix(0);
        }
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
}

}  // namespace

// Both capacities are at least 1, because eviction reads the last entry or the oldest font and
// needs one to exist.
TextCache::TextCache(SDL_Renderer* renderer, bool smooth, size_t capacity, size_t fonts)
    : renderer_(renderer),
      smooth_(smooth),
      capacity_(std::max<size_t>(capacity, 1)),
      fontCapacity_(std::max<size_t>(fonts, 1)) {
    // TTF_Init counts its callers, so every cache may init and quit on its own.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::Error(std::string("renderer: text is unavailable: ") + TTF_GetError());
}

TextCache::~TextCache() {
    // Fonts have to be closed before TTF_Quit. The cache must also go before its renderer, since
    // SDL_DestroyRenderer frees the textures itself.
    Clear();
    if (ttfReady_) TTF_Quit();
}

void TextCache::SetFonts(std::string regular, std::string bold) {
    // Neither the text keys nor the measured keys name the default font files, so results from the
    // old files would still be found under the new ones.
    Clear();
    regularPath_ = std::move(regular);
    boldPath_ = std::move(bold);
    failedFonts_.clear();
}

// Ends the life of every Entry that Get has handed out. `entries_` holds iterators into `lru_`, so
// the two are emptied together.
void TextCache::Clear() {
    for (auto& c : lru_) SDL_DestroyTexture(c.entry.texture);
    lru_.clear();
    entries_.clear();
    for (auto& [key, f] : fonts_) TTF_CloseFont(f.font);
    fonts_.clear();
    measured_.clear();
}

// A family in the style wins over the files from SetFonts, and "sans" stands in when neither is
// given. The returned font stays the cache's own; callers must not close it.
TTF_Font* TextCache::Font(int pixels, bool bold, std::string_view family, int outline) {
    if (!ttfReady_) return nullptr;
    const std::string& chosen = bold ? boldPath_ : regularPath_;
    const std::string& path = !family.empty()  ? Fonts::File(family, bold)
                              : chosen.empty() ? Fonts::File("sans", bold)
                                               : chosen;
    // A collection (.ttc) holds several faces: the family's is at its index in the file.
    const long index = !family.empty() || chosen.empty()
                           ? Fonts::Index(family.empty() ? "sans" : family, bold)
                           : 0;
    // Reads like "file#0|32", or "file#0|32o2" for an outline of 2. The outline is a setting of
    // the font object, so each outline width needs an object of its own beside the plain one.
    std::string key = path;
    key += '#';
    key += std::to_string(index);
    key += '|';
    key += std::to_string(pixels);
    if (outline > 0) key += 'o' + std::to_string(outline);
    // Ticks on every lookup, so no two fonts share a `lastUse` and the smallest is the least
    // recently used.
    ++clock_;
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUse = clock_;
        return it->second.font;
    }
    // Failures are remembered by file alone, for all sizes and faces, until SetFonts. Sizes of
    // that file already open are found above and go on working.
    if (failedFonts_.count(path)) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixels, index);
    if (!font) {
        Log::Error("renderer: can't open font " + path + ": " + TTF_GetError());
        failedFonts_[path] = true;
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(font, outline);
    if (fonts_.size() >= fontCapacity_) {
        // Texts already made keep their textures; only the font object goes.
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](auto& a, auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    fonts_[key] = {font, clock_};
    return font;
}

namespace {

// The cache key of a text in a style: everything that changes its pixels.
std::string TextKey(std::string_view text, const TextStyle& style, int pixels, bool wrapped) {
    std::string key;
    key.reserve(text.size() + 24);
    key += std::to_string(pixels);
    key += style.bold ? 'b' : 'r';
    key += style.family;
    // Alignment and wrap width matter only to wrapped text, so single lines that differ just in
    // these share one texture.
    if (wrapped) {
        key += static_cast<char>('0' + static_cast<int>(style.align));
        key += std::to_string(std::max(0, style.wrapWidth));
    }
    // Only outlined text has its colours baked in. The fill's alpha is left out because RenderLine
    // draws the fill at 255; the rim's alpha does reach the pixels.
    if (style.outline > 0) {
        const SDL_Color fill = ToSdl(style.color);
        const SDL_Color rim = ToSdl(style.outlineColor);
        char colours[32];
        std::snprintf(colours, sizeof(colours), "o%d#%02x%02x%02x#%02x%02x%02x%02x", style.outline,
                      fill.r, fill.g, fill.b, rim.r, rim.g, rim.b, rim.a);
        key += colours;
    }
    key += '|';
    key += text;
    return key;
}

}  // namespace

const TextCache::Entry* TextCache::Get(std::string_view text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    const int pixels = PixelSize(style);
    const bool wrapped = NeedsWrapping(text, style);
    std::string key = TextKey(text, style, pixels, wrapped);
    if (auto it = entries_.find(key); it != entries_.end()) {
        // splice moves the node without invalidating iterators, so the one in `entries_` stays
        // right.
        lru_.splice(lru_.begin(), lru_, it->second);
        return &it->second->entry;
    }
    SDL_Surface* surface = Render(text, style, pixels, wrapped);
    // A failure isn't stored: the next Get of this text tries again.
    if (!surface) return nullptr;
    return Store(std::move(key), surface, style.outline > 0);
}

SDL_Surface* TextCache::RenderLine(const std::string& line, const TextStyle& style, int pixels,
                                   bool wrapped) {
    TTF_Font* font = Font(pixels, style.bold, style.family);
    if (!font) return nullptr;
    const bool outlined = style.outline > 0;
    TTF_Font* rimFont = outlined ? Font(pixels, style.bold, style.family, style.outline) : nullptr;
    // White takes on exactly the tint it is multiplied with when drawn.
    const SDL_Color fill = outlined ? ToSdl(style.color) : SDL_Color{255, 255, 255, 255};
    auto draw = [&](TTF_Font* f, SDL_Color c) -> SDL_Surface* {
        if (!wrapped) return TTF_RenderUTF8_Blended(f, line.c_str(), c);
        // Indexed by TextStyle::Align, so the order must match that enum.
        static constexpr int kAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                         TTF_WRAPPED_ALIGN_RIGHT};
        // Alignment is a state of the font object, which other texts share, so it is set before
        // each wrapped render.
        TTF_SetFontWrappedAlign(f, kAlign[static_cast<int>(style.align)]);
        return TTF_RenderUTF8_Blended_Wrapped(f, line.c_str(), c,
                                              static_cast<Uint32>(std::max(0, style.wrapWidth)));
    };
    // The outlined glyphs, then the plain ones over them, offset by the outline.
    SDL_Surface* surface = draw(font, {fill.r, fill.g, fill.b, 255});
    // The fill is blitted onto the larger rim image: with an outline of 3 it lands at (3, 3). If
    // the rim can't be drawn, the plain fill is returned alone.
    if (surface && rimFont) {
        if (SDL_Surface* back = draw(rimFont, ToSdl(style.outlineColor))) {
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
            SDL_Rect at{style.outline, style.outline, surface->w, surface->h};
            SDL_BlitSurface(surface, nullptr, back, &at);
            SDL_FreeSurface(surface);
            surface = back;
        }
    }
    return surface;
}

SDL_Surface* TextCache::Render(std::string_view text, const TextStyle& style, int pixels,
                               bool wrapped) {
    TTF_Font* font = Font(pixels, style.bold, style.family);
    if (!font) return nullptr;
    const std::string utf8(text);
    std::vector<LineLayout::Piece> pieces;
    // Wrapped text gets no pieces and so takes the single-render path below.
    if (!wrapped) LineLayout::Lay(font, text, &pieces);
    SDL_Surface* surface = nullptr;
    if (pieces.size() <= 1) {
        surface = RenderLine(utf8, style, pixels, wrapped);
    } else {
        // Figures moved closer to their neighbours: each piece drawn where the layout put it.
        const int rim = style.outline > 0 ? style.outline : 0;
        // Room for the rim on both sides: a layout 100 wide with an outline of 2 makes 104.
        const int width = LineLayout::Lay(font, text) + 2 * rim;
        const int height = TTF_FontHeight(font) + 2 * rim;
        // At least 1 by 1, as SDL can't make a texture without width or height.
        surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
        if (surface) SDL_FillRect(surface, nullptr, 0);
        for (const LineLayout::Piece& piece : pieces) {
            if (!surface) break;
            SDL_Surface* part =
                RenderLine(utf8.substr(piece.begin, piece.length), style, pixels, wrapped);
            // Each part carries its own rim, so its glyphs start at `piece.x + rim`. Parts may
            // overlap, hence Over and not a plain copy.
            if (part) Over(part, surface, piece.x, 0);
            SDL_FreeSurface(part);
        }
    }
    if (!surface) Log::Error("renderer: can't render text \"" + utf8 + "\": " + TTF_GetError());
    return surface;
}

// Takes ownership of `surface` and frees it on failure too. Called only after a miss, so `key`
// isn't in the cache yet.
const TextCache::Entry* TextCache::Store(std::string key, SDL_Surface* surface, bool baked) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Error(std::string("renderer: can't upload text: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);

    if (lru_.size() >= capacity_) {
        // SDL flushes queued draws that use a texture before destroying it.
        SDL_DestroyTexture(lru_.back().entry.texture);
        // The key lives in the list node, so the map entry goes before the node does.
        entries_.erase(lru_.back().key);
        lru_.pop_back();
    }
    lru_.push_front({std::move(key), {texture, w, h, baked}});
    // `key` has been moved from; the node's copy is the one to read.
    entries_[lru_.front().key] = lru_.begin();
    return &lru_.front().entry;
}

SDL_Point TextCache::Measure(std::string_view text, const TextStyle& style) {
    if (text.empty()) return {0, 0};
    if (!NeedsWrapping(text, style)) {
        // Shaping a line costs about as much as drawing it, and a screen measures its texts
        // every frame (to skip those out of view): the sizes are kept.
        const int pixels = PixelSize(style);
        std::string key = std::to_string(pixels);
        key += style.bold ? 'b' : 'r';
        key += style.family;
        key += '|';
        key += text;
        if (auto it = measured_.find(key); it != measured_.end()) return it->second;
        TTF_Font* font = Font(pixels, style.bold, style.family);
        int w = 0, h = 0;
        if (!font || TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return {0, 0};
        // The height is SDL_ttf's, but the width is the layout's, which may set figures closer
        // together.
        const SDL_Point size{LineLayout::Lay(font, text), h};
        // A counter measures a new text every frame; the sizes of old ones go all at once.
        if (measured_.size() >= kMeasuredCapacity) measured_.clear();
        measured_.emplace(std::move(key), size);
        return size;
    }
    // This may render and store a texture, and so evict one: an Entry from an earlier Get may not
    // outlive it.
    const Entry* e = Get(text, style);
    return e ? SDL_Point{e->width, e->height} : SDL_Point{0, 0};
}

}  // namespace eng
