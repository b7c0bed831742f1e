#pragma once

#include <SDL.h>

#include "engine/render/Texture.h"

namespace eng {

// The SDL texture behind a Texture, owned by it. Every Texture a Renderer hands out is one,
// so the render folder's code may take any Texture for one (Of). Private to the render
// folder, like every header that brings in SDL.
class SdlTexture final : public Texture {
  public:
    // Takes ownership of `texture` (not null), `width` x `height` texels.
    SdlTexture(SDL_Texture* texture, int width, int height)
        : Texture(width, height), texture_(texture) {}
    ~SdlTexture() override { SDL_DestroyTexture(texture_); }

    SDL_Texture* sdl() const { return texture_; }
    static SDL_Texture* Of(const Texture& texture) {
        return static_cast<const SdlTexture&>(texture).sdl();
    }

  private:
    SDL_Texture* texture_;
};

}  // namespace eng
