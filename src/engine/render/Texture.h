#pragma once

#include <SDL.h>

namespace eng {

// An image uploaded to a Renderer. The renderer that made it owns it; it stays valid for the
// renderer's whole life (loaded images are never evicted).
class Texture {
  public:
    Texture(SDL_Texture* texture, int width, int height)
        : texture_(texture), width_(width), height_(height) {}
    ~Texture() {
        if (texture_) SDL_DestroyTexture(texture_);
    }
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    SDL_Texture* sdl() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    SDL_Texture* texture_;
    int width_;
    int height_;
};

}  // namespace eng
