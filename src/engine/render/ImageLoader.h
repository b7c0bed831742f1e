#pragma once

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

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
    // Starts reading `files` on a worker thread, in order (in the browser, which has no
    // threads, UploadDecoded reads them itself); later calls replace the files not yet started.
    // Uploading them (UploadDecoded) or loading one (Load) keeps them as Load would have: the same
    // pixels and the same errors.
    void Decode(std::vector<std::string> files);
    // Uploads the images the worker has read, until `budgetSeconds` are spent; the number
    // still to come (read or not).
    size_t UploadDecoded(double budgetSeconds);
    // The same image desaturated (its luminance, weighted 77:150:29 of 256 for red, green and
    // blue, in every channel; alpha kept), made once per path.
    Texture* LoadGrey(const std::string& path);

  private:
    // Sets `texture`'s blending and scaling and keeps it (`width` x `height`) in `slot`.
    Texture* Keep(std::unique_ptr<SdlTexture>& slot, SDL_Texture* texture, int width, int height);

    // Uploads `surface` (read from `path`; null: it could not be) and frees it.
    Texture* Upload(const std::string& path, SDL_Surface* surface, const std::string& error);
    void Work();

    SDL_Renderer* renderer_;
    bool smooth_;
    std::unordered_map<std::string, std::unique_ptr<SdlTexture>> images_;

    // The worker's side: files to read, and what it read, under one lock.
    struct Decoded {
        std::string path;
        SDL_Surface* surface;
        std::string error;
    };
    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::string> toRead_;
    std::deque<Decoded> read_;
    size_t reading_ = 0;  // files the worker holds between the two queues
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace eng
