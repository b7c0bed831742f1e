/*
 * Keeps copies of texture regions already scaled to their drawn size, so that a repeated draw
 * becomes a plain copy. BeginFrame counts frames and Find looks a size up by texture address,
 * source rectangle and target size. Find counts the frames in which that size was asked for, and
 * from the second one has Make render the copy and store it in the same entry. A pointer from Find
 * lasts until Clear, which runs when the output size changes or when one more copy would pass the
 * texel bound.
 */
#include "engine/render/ScaledImageCache.h"

#include "engine/render/SdlTexture.h"

namespace eng {

namespace {
// Sizes asked for once are remembered; past this many, those without a texture are forgotten.
constexpr size_t kMostRemembered = 4096;
}  // namespace

ScaledImageCache::ScaledImageCache(SDL_Renderer* renderer) : renderer_(renderer) {}

ScaledImageCache::~ScaledImageCache() = default;

void ScaledImageCache::BeginFrame(int width, int height) {
    ++frame_;
    if (width == outputWidth_ && height == outputHeight_) return;
    outputWidth_ = width;
    outputHeight_ = height;
    Clear();
}

void ScaledImageCache::Clear() {
    entries_.clear();
    texels_ = 0;
    keptCount_ = 0;
}

SDL_Texture* ScaledImageCache::Find(const Texture& texture, const SDL_Rect* source, int width,
                                    int height) {
    if (width <= 0 || height <= 0) return nullptr;
    const SDL_Rect from = source ? *source : SDL_Rect{0, 0, texture.width(), texture.height()};
    const Key key{&texture, from.x, from.y, from.w, from.h, width, height};
    // Only an unknown key can set off this sweep. Swept sizes lose their frame count and start
    // again from one, while entries holding a texture stay.
    if (entries_.size() >= kMostRemembered && !entries_.contains(key))
        std::erase_if(entries_, [](const auto& e) { return !e.second.scaled; });
    Entry& e = entries_[key];
    // Several requests in one frame count once. A new entry's lastFrame is -1, which no frame
    // number equals, so its first request counts.
    if (e.lastFrame != frame_) {
        e.lastFrame = frame_;
        ++e.frames;
    }
    if (e.scaled) return e.scaled->sdl();
    if (e.frames < 2) return nullptr;
    // Widened before multiplying so large sizes can't overflow an int. A 4096 x 4096 copy is
    // 16777216 texels, exactly the bound, and still passes.
    const int64_t texels = int64_t{width} * height;
    if (texels > kMostTexels) return nullptr;
    if (texels_ + texels > kMostTexels) {
        // Clear destroys the entry `e` refers to, so nothing may touch `e` after it. This size
        // then has to be counted in two frames again.
        Clear();
        return nullptr;
    }
    return Make(texture, &from, width, height);
}

SDL_Texture* ScaledImageCache::Make(const Texture& texture, const SDL_Rect* source, int width,
                                    int height) {
    SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, width, height);
    if (!made) return nullptr;
    SDL_Texture* src = SdlTexture::Of(texture);
    // The target, the clip and the source's blend and modulation are read before anything changes,
    // because they are put back further down.
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(src, &blend);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(src, &r, &g, &b);
    SDL_GetTextureAlphaMod(src, &a);
    bool ok = SDL_SetRenderTarget(renderer_, made) == 0;
    if (ok) {
        // The texels as they are, alpha included: modulation and blending happen when the
        // scaled copy is drawn.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(src, 255, 255, 255);
        SDL_SetTextureAlphaMod(src, 255);
        const SDL_Rect to{0, 0, width, height};
        ok = SDL_RenderCopy(renderer_, src, source, &to) == 0;
        SDL_SetTextureBlendMode(src, blend);
        SDL_SetTextureColorMod(src, r, g, b);
        SDL_SetTextureAlphaMod(src, a);
    }
    // Runs on failure too. The target goes back first, because SDL applies a clip rectangle to the
    // current target.
    SDL_SetRenderTarget(renderer_, before);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    if (!ok) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    // The copy blends as its source does. It is meant to be drawn at its own size, so nearest
    // sampling loses nothing.
    SDL_SetTextureBlendMode(made, blend);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeNearest);
    const SDL_Rect from = *source;
    // The same key Find built, so this fills the entry already counted. A failed Make leaves that
    // entry without a texture, and the next Find for it tries again.
    Entry& e = entries_[{&texture, from.x, from.y, from.w, from.h, width, height}];
    e.scaled = std::make_unique<SdlTexture>(made, width, height);
    texels_ += int64_t{width} * height;
    ++keptCount_;
    return made;
}

}  // namespace eng
