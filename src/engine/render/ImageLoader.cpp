/*
 * Turns image paths into textures, either at once on the calling thread or in two steps: a worker
 * decodes files into surfaces and UploadDecoded makes textures of them. Paths go from toRead_
 * through the worker into read_, and end in images_. The lock covers the queues, reading_ and
 * stopping_. The worker never touches images_ or the renderer, so the public calls, which use both
 * without relying on the lock, belong on the renderer's thread.
 */
#include "engine/render/ImageLoader.h"

#include <SDL_image.h>

#include "engine/core/Log.h"

namespace eng {

ImageLoader::ImageLoader(SDL_Renderer* renderer, bool smooth)
    : renderer_(renderer), smooth_(smooth) {
    // Runs once per process, however many loaders are made; a failure here only warns, and each
    // load still tries and reports its own error.
    static const bool ready = [] {
        // PNG support is what the game needs; other formats load if SDL_image has them.
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
            Log::Warning(std::string("renderer: PNG loading unavailable: ") + IMG_GetError());
        return true;
    }();
    (void)ready;
}

// A file being decoded is finished first, as stopping_ is seen only at the next wait. Its surface
// still lands in read_, so the leftovers are freed after the join.
ImageLoader::~ImageLoader() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
        toRead_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    for (Decoded& d : read_) SDL_FreeSurface(d.surface);
}

void ImageLoader::Decode(std::vector<std::string> files) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        toRead_.assign(files.begin(), files.end());
    }
#ifndef __EMSCRIPTEN__
    // Started by the first call and kept for later ones: a thread waiting for work is still
    // joinable.
    if (!worker_.joinable())
        worker_ = std::thread([this] {
            Work();
            SDL_TLSCleanup();  // SDL keeps a failed load's error per thread: free this one's
        });
    wake_.notify_all();
#endif
}

void ImageLoader::Work() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        // The condition is tested before sleeping, so files queued before the thread gets here
        // aren't missed.
        wake_.wait(hold, [this] { return stopping_ || !toRead_.empty(); });
        if (stopping_) return;
        std::string path = std::move(toRead_.front());
        toRead_.pop_front();
        // Counts the path while it is in neither queue; otherwise UploadDecoded could return 0
        // with a file still being decoded.
        ++reading_;
        hold.unlock();
        // SDL_image reads into a plain surface without the renderer, so off the main thread.
        SDL_Surface* surface = IMG_Load(path.c_str());
        // Taken on this thread, since SDL keeps errors per thread and the uploading one couldn't
        // see it.
        std::string error = surface ? "" : IMG_GetError();
        hold.lock();
        --reading_;
        read_.push_back({std::move(path), surface, std::move(error)});
    }
}

size_t ImageLoader::UploadDecoded(double budgetSeconds) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double perSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    std::unique_lock<std::mutex> hold(lock_);
#ifdef __EMSCRIPTEN__
    // The page has no threads to read on: the files are read here, within the budget.
    while (!toRead_.empty() &&
           static_cast<double>(SDL_GetPerformanceCounter() - start) / perSecond < budgetSeconds) {
        const std::string path = std::move(toRead_.front());
        toRead_.pop_front();
        if (images_.contains(path)) continue;
        SDL_Surface* surface = IMG_Load(path.c_str());
        Upload(path, surface, surface ? "" : IMG_GetError());
    }
#endif
    // The time is checked before each image, not during one: with a budget of 0.004, an image
    // begun at 0.003 and taking 0.005 ends at 0.008.
    while (!read_.empty() &&
           static_cast<double>(SDL_GetPerformanceCounter() - start) / perSecond < budgetSeconds) {
        Decoded d = std::move(read_.front());
        read_.pop_front();
        // Unlocked for the upload, so the worker can hand over its next surface meanwhile.
        hold.unlock();
        if (images_.contains(d.path))
            SDL_FreeSurface(d.surface);  // loaded meanwhile
        else
            Upload(d.path, d.surface, d.error);
        hold.lock();
    }
    return toRead_.size() + reading_ + read_.size();
}

Texture* ImageLoader::Upload(const std::string& path, SDL_Surface* surface,
                             const std::string& error) {
    // The reference stays valid as the map grows, since unordered_map doesn't move its elements.
    std::unique_ptr<SdlTexture>& slot = images_[path];  // a failure is remembered too
    if (!surface) {
        Log::Error("renderer: can't load image " + path + ": " + error);
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!t) {
        Log::Error("renderer: can't load image " + path + ": " + SDL_GetError());
        return nullptr;
    }
    return Keep(slot, t, w, h);
}

Texture* ImageLoader::Keep(std::unique_ptr<SdlTexture>& slot, SDL_Texture* texture, int width,
                           int height) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    slot = std::make_unique<SdlTexture>(texture, width, height);
    return slot.get();
}

Texture* ImageLoader::Load(const std::string& path) {
    // A null entry from an earlier failure is returned here as well, so the file isn't tried
    // again.
    if (auto it = images_.find(path); it != images_.end()) return it->second.get();
    // What IMG_LoadTexture does, in the steps the worker shares.
    SDL_Surface* surface = IMG_Load(path.c_str());
    return Upload(path, surface, surface ? "" : IMG_GetError());
}

Texture* ImageLoader::LoadGrey(const std::string& path) {
    // The suffix keeps the grey copy apart from the coloured one, which shares the map.
    const std::string key = path + "\n(grey)";
    if (auto it = images_.find(key); it != images_.end()) return it->second.get();
    std::unique_ptr<SdlTexture>& slot = images_[key];
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("renderer: can't load image " + path + ": " + IMG_GetError());
        return nullptr;
    }
    // One known layout, 0xAARRGGBB in each Uint32, whatever the file held; the shifts below depend
    // on it.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        Log::Error("renderer: can't convert image " + path + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // The pitch is in bytes and may exceed the width's four per pixel, so rows are stepped in
        // bytes before the cast.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            // The weights add up to 256, so white stays 255 and no channel overflows; pure red
            // gives 255 * 77 >> 8 = 76, or 0xff4c4c4c when opaque.
            const Uint32 l =
                (((p >> 16) & 0xff) * 77 + ((p >> 8) & 0xff) * 150 + (p & 0xff) * 29) >> 8;
            row[x] = (p & 0xff000000u) | (l << 16) | (l << 8) | l;
        }
    }
    SDL_UnlockSurface(s);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    const int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    if (!t) {
        Log::Error("renderer: can't upload image " + path + ": " + SDL_GetError());
        return nullptr;
    }
    return Keep(slot, t, w, h);
}

}  // namespace eng
