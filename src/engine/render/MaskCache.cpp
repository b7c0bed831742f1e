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

size_t MaskCache::KeyHash::operator()(const Key& k) const {
    uint64_t h = 0;
    for (uint64_t w : k) h = (h ^ w) * 0x9E3779B97F4A7C15ull + (h >> 29);
    return static_cast<size_t>(h);
}

const MaskCache::Mask* MaskCache::Get(Kind kind, float radius, float inner, SDL_Color tint,
                                      float angleDegrees) {
    const Layer layer{kind, radius, inner, tint};
    return GetLayers({&layer, 1}, angleDegrees);
}

const MaskCache::Mask* MaskCache::GetLayers(std::span<const Layer> layers, float angleDegrees) {
    if (layers.empty() || layers.size() > kMaxLayers) return nullptr;
    // Quantised sizes; the largest band sets the angle steps.
    Key key{};
    std::array<Layer, kMaxLayers> quantised{};
    int bandRadius = 0, outer = 0;
    for (size_t i = 0; i < layers.size(); ++i) {
        const Layer& l = layers[i];
        const int qr = Quantise(std::min(l.radius, kMaxRadius));
        const int qi = l.kind == Kind::Disc ? 0 : Quantise(std::min(l.inner, l.radius));
        if (l.kind == Kind::Band) bandRadius = std::max(bandRadius, qr);
        outer = std::max(outer, qr);
        quantised[i] = {l.kind, qr / 4.0f, qi / 4.0f, l.tint};
        // kind: 2 bits, qr and qi: at most 4 * kMaxRadius = 256, 10 bits each, tint: 32 bits.
        key[i] = (static_cast<uint64_t>(l.kind) << 52) | (static_cast<uint64_t>(qr) << 42) |
                 (static_cast<uint64_t>(qi) << 32) | (Uint32{l.tint.a} << 24) |
                 (Uint32{l.tint.r} << 16) | (Uint32{l.tint.g} << 8) | Uint32{l.tint.b};
    }
    int step = 0, steps = 1;
    if (bandRadius > 0 && angleDegrees != 0 && std::isfinite(angleDegrees)) {
        steps = BandAngleSteps(bandRadius / 4.0f);
        const float half = std::fmod(angleDegrees, 180.0f);
        step = static_cast<int>(std::lround((half < 0 ? half + 180 : half) / 180 * steps)) % steps;
    }
    key[0] |= static_cast<uint64_t>(step) << 54;  // 10 bits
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
    // One pixel of margin on each side holds the outer half of the edge ramp.
    const int size = static_cast<int>(std::ceil(2 * (outer / 4.0f))) + 2;
    SDL_Texture* texture =
        Make({quantised.data(), layers.size()}, size, std::numbers::pi_v<float> * step / steps);
    if (!texture) return nullptr;
    Entry& entry = masks_[key];
    entry.mask = {texture, size};
    entry.lastUse = clock_;
    return &entry.mask;
}

SDL_Texture* MaskCache::Make(std::span<const Layer> layers, int size, float angle) {
    std::vector<Uint32> pixels(static_cast<size_t>(size) * size);
    const float c = size / 2.0f;
    // The band's diameter runs along (cos, sin) on screen (y down); its distance is measured
    // across that.
    const float cs = std::cos(angle), sn = std::sin(angle);
    const SDL_Color base = layers.front().tint;
    const Uint32 baseRgb = (Uint32{base.r} << 16) | (Uint32{base.g} << 8) | Uint32{base.b};
    auto pixel = [&](float dx, float dy) -> Uint32 {
        const float d = std::sqrt(dx * dx + dy * dy);
        auto coverage = [&](const Layer& l) {
            float a = Ramp(l.radius - d);
            if (l.kind == Kind::Ring) a *= Ramp(d - l.inner);
            if (l.kind == Kind::Band) a *= Ramp(l.inner - std::fabs(cs * dy - sn * dx));
            return a * l.tint.a;
        };
        // A single layer keeps exactly its own coverage and colour (what "over" nothing gives).
        if (layers.size() == 1)
            return (static_cast<Uint32>(std::lround(coverage(layers.front()))) << 24) | baseRgb;
        // Premultiplied "over", alpha in 0..255; the first layer lands on nothing.
        float alpha = 0, pr = 0, pg = 0, pb = 0;
        for (const Layer& l : layers) {
            const float la = coverage(l);
            const float keep = 1 - la / 255;
            alpha = la + alpha * keep;
            pr = l.tint.r * la + pr * keep;
            pg = l.tint.g * la + pg * keep;
            pb = l.tint.b * la + pb * keep;
        }
        const auto a8 = static_cast<Uint32>(std::lround(alpha));
        Uint32 rgb = baseRgb;
        if (alpha > 0) {
            auto channel = [&](float p) {
                return static_cast<Uint32>(std::clamp(std::lround(p / alpha), 0l, 255l));
            };
            rgb = (channel(pr) << 16) | (channel(pg) << 8) | channel(pb);
        }
        return (a8 << 24) | rgb;
    };
    // Without a band every layer is round about the centre, and the pixels mirrored across the
    // centre lines lie at the same distances (exactly: the offsets are halves of small
    // integers): a quarter is worked out and mirrored. The hills and lights of a view are
    // masks of a hundred pixels across, made while the view first shows.
    const bool round = std::none_of(layers.begin(), layers.end(),
                                    [](const Layer& l) { return l.kind == Kind::Band; });
    const int half = round ? (size + 1) / 2 : size;
    auto at = [&](int x, int y) -> Uint32& { return pixels[static_cast<size_t>(y) * size + x]; };
    for (int y = 0; y < half; ++y) {
        for (int x = 0; x < (round ? half : size); ++x) {
            const Uint32 p = pixel(x + 0.5f - c, y + 0.5f - c);
            at(x, y) = p;
            if (!round) continue;
            at(size - 1 - x, y) = p;
            at(x, size - 1 - y) = p;
            at(size - 1 - x, size - 1 - y) = p;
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
