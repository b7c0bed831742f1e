#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/SdlTexture.h"

namespace eng {

// Image files read through SDL_image (PNG, and the other formats it was built with) and
// uploaded to one SDL renderer, once per path: later calls return the same texture, and a
// file that can't be read is reported once and stays null. Textures blend by their alpha and
// scale smoothly (linear) or, for the software rasteriser, by nearest texel; they live as
// long as the loader. Private to the render folder, like every header that brings in SDL.
class ImageLoader {
  public:
    ImageLoader(SDL_Renderer* renderer, bool smooth);
    ~ImageLoader();
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    // The image at `path`; null when it can't be read (logged on the first call).
    Texture* Load(const std::string& path);
    // The same image desaturated (its luminance, weighted 77:150:29 of 256 for red, green and
    // blue, in every channel; alpha kept), made once per path.
    Texture* LoadGrey(const std::string& path);

  private:
    // Sets `texture`'s blending and scaling and keeps it (`width` x `height`) in `slot`.
    Texture* Keep(std::unique_ptr<SdlTexture>& slot, SDL_Texture* texture, int width, int height);

    SDL_Renderer* renderer_;
    bool smooth_;
    std::unordered_map<std::string, std::unique_ptr<SdlTexture>> images_;
};

}  // namespace eng
