#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>

namespace eng {

// Anti-aliased coverage masks for round shapes: square textures whose alpha is the shape's
// coverage of each pixel. White masks are drawn tinted; tinted masks have their colour baked
// in, for the software renderer, where changing a texture's tint for every copy costs more than
// the copy. One mask is made per shape kind, size (quantised to a quarter pixel) and tint and
// kept in a bounded cache, so a frame full of equal balls draws a few textures over and over.
// Several concentric shapes can also be baked into one mask, composed over each other in their
// colours: a ball with its pattern and rim is then one copy instead of three.
class MaskCache {
  public:
    enum class Kind {
        Disc,  // a filled circle of `radius`
        Ring,  // the circle of `radius` minus the circle of `inner`
        Band,  // the part of the circle within `inner` of a diameter (horizontal when upright)
    };
    struct Mask {
        SDL_Texture* texture = nullptr;
        int size = 0;  // square; the shape's centre is at (size / 2, size / 2)
    };

    // One shape of a composed mask: kind and sizes as for Get, in its own colour.
    struct Layer {
        Kind kind = Kind::Disc;
        float radius = 0;
        float inner = 0;
        SDL_Color tint{255, 255, 255, 255};
    };
    static constexpr size_t kMaxLayers = 4;

    // Masks are only made up to this radius; larger shapes are drawn as geometry.
    static constexpr float kMaxRadius = 64;

    // Enough for every look of a frame full of balls: a few colours and sizes of disc and
    // ring, and each striped look at every angle step of its band.
    MaskCache(SDL_Renderer* renderer, bool smooth, size_t capacity = 2048);
    ~MaskCache();
    MaskCache(const MaskCache&) = delete;
    MaskCache& operator=(const MaskCache&) = delete;

    // The mask for the given pixel sizes (radius <= kMaxRadius), made on first use; null when
    // SDL can't make the texture. The pointer stays valid until the next Get.
    //
    // A band can be made turned by `angleDegrees` (clockwise on screen), so that it is copied
    // upright instead of drawn as turned triangles: the angle is rounded to a step small enough
    // that the band's edge moves by at most kMaxEdgeShift pixels at the rim (a ball of 5 pixels
    // gets 64 steps over the half turn; a band looks the same turned by 180 degrees).
    const Mask* Get(Kind kind, float radius, float inner = 0, SDL_Color tint = {255, 255, 255, 255},
                    float angleDegrees = 0);
    static constexpr float kMaxEdgeShift = 0.125f;
    // The mask of `layers` (1 to kMaxLayers, each radius <= kMaxRadius) drawn over each other
    // in order around one centre, colours baked in (premultiplied "over", stored unpremultiplied
    // for SDL's blending); its bands turned by `angleDegrees`, rounded to the steps of the
    // largest band. Null for no or too many layers, or when SDL can't make the texture. Valid
    // until the next Get.
    const Mask* GetLayers(std::span<const Layer> layers, float angleDegrees = 0);
    static constexpr int kMaxAngleSteps = 1023;  // what the cache key holds
    // The number of angle steps over a half turn for a band of `radius` pixels.
    static int BandAngleSteps(float radius);
    // Called with a texture just before it is evicted (the renderer flushes draws using it).
    void SetEvictListener(std::function<void(SDL_Texture*)> listener) {
        onEvict_ = std::move(listener);
    }
    size_t size() const { return masks_.size(); }

  private:
    struct Entry {
        Mask mask;
        uint64_t lastUse = 0;
    };
    // One word per layer (kind, quantised sizes, tint; 0 when unused), the angle step in the
    // top bits of the first.
    using Key = std::array<uint64_t, kMaxLayers>;
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    SDL_Texture* Make(std::span<const Layer> layers, int size, float angleRadians);

    SDL_Renderer* renderer_;
    bool smooth_;
    size_t capacity_;
    uint64_t clock_ = 0;
    std::unordered_map<Key, Entry, KeyHash> masks_;
    std::function<void(SDL_Texture*)> onEvict_;
};

}  // namespace eng
