#include "engine/render/MaskCache.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Quarter-pixel steps: finer than the eye notices on a ball, coarse enough to share masks.
int Quantise(float pixels) {
    return std::max(1, static_cast<int>(std::lround(pixels * 4)));
}

// Coverage of a pixel by the half-plane "distance <= edge": a one-pixel linear ramp across the
// edge, which is what makes the masks look anti-aliased.
float Ramp(float edgeMinusDistance) {
    return std::clamp(edgeMinusDistance + 0.5f, 0.0f, 1.0f);
}

}  // namespace

MaskCache::MaskCache(SDL_Renderer* renderer, bool smooth, size_t capacity)
    : renderer_(renderer), smooth_(smooth), capacity_(std::max<size_t>(capacity, 1)) {}

MaskCache::~MaskCache() {
    for (auto& [key, entry] : masks_) SDL_DestroyTexture(entry.mask.texture);
}

int MaskCache::BandAngleSteps(float radius) {
    // A step of pi / n turns the edge at the rim by radius * pi / n; half a step, the most a
    // rounded angle is off, stays within kMaxEdgeShift.
    const float n = std::numbers::pi_v<float> * std::min(radius, kMaxRadius) / (2 * kMaxEdgeShift);
    return std::clamp(static_cast<int>(std::ceil(n)), 8, kMaxAngleSteps);
}

const MaskCache::Mask* MaskCache::Get(Kind kind, float radius, float inner, SDL_Color tint,
                                      float angleDegrees) {
    const int qr = Quantise(std::min(radius, kMaxRadius));
    const int qi = kind == Kind::Disc ? 0 : Quantise(std::min(inner, radius));
    int step = 0, steps = 1;
    if (kind == Kind::Band && angleDegrees != 0 && std::isfinite(angleDegrees)) {
        steps = BandAngleSteps(qr / 4.0f);
        const float half = std::fmod(angleDegrees, 180.0f);
        step = static_cast<int>(std::lround((half < 0 ? half + 180 : half) / 180 * steps)) % steps;
    }
    // kind: 2 bits, qr and qi: at most 4 * kMaxRadius = 256, 10 bits each, angle step: 10 bits,
    // tint: 32 bits.
    const uint64_t key = (static_cast<uint64_t>(step) << 54) | (static_cast<uint64_t>(kind) << 52) |
                         (static_cast<uint64_t>(qr) << 42) | (static_cast<uint64_t>(qi) << 32) |
                         (Uint32{tint.a} << 24) | (Uint32{tint.r} << 16) | (Uint32{tint.g} << 8) |
                         Uint32{tint.b};
    ++clock_;
    if (auto it = masks_.find(key); it != masks_.end()) {
        it->second.lastUse = clock_;
        return &it->second.mask;
    }
    if (masks_.size() >= capacity_) {
        auto oldest = std::min_element(masks_.begin(), masks_.end(), [](auto& a, auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        if (onEvict_) onEvict_(oldest->second.mask.texture);
        SDL_DestroyTexture(oldest->second.mask.texture);
        masks_.erase(oldest);
    }
    const float r = qr / 4.0f;
    // One pixel of margin on each side holds the outer half of the edge ramp.
    const int size = static_cast<int>(std::ceil(2 * r)) + 2;
    SDL_Texture* texture =
        Make(kind, r, qi / 4.0f, size, tint, std::numbers::pi_v<float> * step / steps);
    if (!texture) return nullptr;
    Entry& entry = masks_[key];
    entry.mask = {texture, size};
    entry.lastUse = clock_;
    return &entry.mask;
}

SDL_Texture* MaskCache::Make(Kind kind, float r, float inner, int size, SDL_Color tint,
                             float angle) {
    const Uint32 rgb = (Uint32{tint.r} << 16) | (Uint32{tint.g} << 8) | Uint32{tint.b};
    std::vector<Uint32> pixels(static_cast<size_t>(size) * size);
    const float c = size / 2.0f;
    // The band's diameter runs along (cos, sin) on screen (y down); its distance is measured
    // across that.
    const float cs = std::cos(angle), sn = std::sin(angle);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - c, dy = y + 0.5f - c;
            const float d = std::sqrt(dx * dx + dy * dy);
            float a = Ramp(r - d);
            if (kind == Kind::Ring) a *= Ramp(d - inner);
            if (kind == Kind::Band) a *= Ramp(inner - std::fabs(cs * dy - sn * dx));
            const auto alpha = static_cast<Uint32>(std::lround(a * tint.a));
            pixels[static_cast<size_t>(y) * size + x] = (alpha << 24) | rgb;
        }
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, size, size);
    if (!texture || SDL_UpdateTexture(texture, nullptr, pixels.data(), size * 4) != 0) {
        Log::Error(std::string("renderer: can't make a shape mask: ") + SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return texture;
}

}  // namespace eng
