#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

namespace eng {

class SdlTexture;
class Texture;

// Images drawn at one size again and again (the interface's, from the 1080 x 1920 canvas to
// the output), scaled once: the software rasteriser rescales a texture on every copy, which
// costs far more than a copy at its own size. A size is scaled ahead only once it has been
// drawn in two frames, so a size that animates is drawn as before. Everything is dropped when
// the output's size changes, or when the kept texels pass a bound. Private to the render
// folder.
class ScaledImageCache {
  public:
    explicit ScaledImageCache(SDL_Renderer* renderer);
    ~ScaledImageCache();

    // Starts a frame for an output of `width` x `height` pixels.
    void BeginFrame(int width, int height);
    // `source` (all of it when null) of `texture` scaled to `width` x `height` pixels, as SDL
    // would scale it while copying; null when that size is not (yet) kept or can't be made.
    // The result has no colour or alpha modulation of its own: set them before copying.
    SDL_Texture* Find(const Texture& texture, const SDL_Rect* source, int width, int height);
    size_t kept() const { return keptCount_; }

    // The most texels kept at once (64 MB of ARGB).
    static constexpr int64_t kMostTexels = int64_t{16} << 20;

  private:
    using Key = std::tuple<const Texture*, int, int, int, int, int, int>;
    struct Entry {
        long long lastFrame = -1;
        int frames = 0;  // frames it was asked for in
        std::unique_ptr<SdlTexture> scaled;
    };

    SDL_Texture* Make(const Texture& texture, const SDL_Rect* source, int width, int height);
    void Clear();

    SDL_Renderer* renderer_;
    int outputWidth_ = -1, outputHeight_ = -1;
    long long frame_ = 0;
    std::map<Key, Entry> entries_;
    int64_t texels_ = 0;
    size_t keptCount_ = 0;
};

}  // namespace eng
