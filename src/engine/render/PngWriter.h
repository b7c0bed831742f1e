#pragma once

#include <SDL.h>

#include <string>

namespace eng {

// Saves SDL surfaces as PNG files through SDL_image's encoder. The file is encoded in memory
// and written with every write checked: SDL's own file writer lets a full disk pass as success
// and leaves an empty file. Private to the render folder, like every header that brings in SDL.
class PngWriter {
  public:
    // Writes `surface` to `path`, creating missing parent directories. With `opaque` the file
    // has no alpha channel (three bytes a pixel, what a window shows however translucent
    // shapes left the surface's alpha); without, the alpha is kept. False (logged) on failure.
    static bool Write(SDL_Surface* surface, const std::string& path, bool opaque);
    // The PNG encoding of `surface`, appended to `out`; false with `error` set on failure.
    static bool Encode(SDL_Surface* surface, std::string& out, std::string& error);
};

}  // namespace eng
