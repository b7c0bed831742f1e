/*
 * Owns the SDL objects that frames are drawn to: either a window with its renderer, or a plain
 * surface with a software renderer. OpenWindow and MakeOffscreen build the target step by step and
 * return null on failure, leaving the destructor to release what was made so far. The other
 * methods tell the two kinds apart by whether window_ or surface_ is set. Reading pixels back has
 * to happen before Present in a window, while an offscreen surface keeps its picture.
 */
#include "engine/render/RenderTarget.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/SdlError.h"

namespace eng {

namespace {

// The drivers SDL falls back to without a display: they open no window anyone sees.
bool ShowsNothing(const std::string& driver) {
    // Matched by name, as SDL reports them. An empty name, when SDL gives no driver, doesn't
    // match.
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// The icon is optional: no path is silently accepted and an unreadable file only warns. SDL keeps
// its own copy of the image, so it can be freed at once.
void SetIcon(SDL_Window* window) {
    const std::string icon = Application::iconPath();
    if (icon.empty()) return;
    if (SDL_Surface* image = IMG_Load(icon.c_str())) {
        SDL_SetWindowIcon(window, image);
        SDL_FreeSurface(image);
    } else {
        Log::Warning("renderer: can't read the window icon " + icon + ": " + IMG_GetError());
    }
}

// The usable area of every display (the desktop less its panels), the primary first.
std::vector<IntRect> UsableDisplays() {
    // A display whose bounds can't be read is left out, so positions in the list may differ from
    // SDL's display indices. If SDL reports an error instead of a count, n is negative and the
    // list stays empty.
    std::vector<IntRect> displays;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r;
        // Falls back to the whole display when the usable area is not known. A 1920 x 1080 display
        // with a 40-pixel panel on top gives {0, 40, 1920, 1040}.
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0)
            displays.push_back({r.x, r.y, r.w, r.h});
    }
    return displays;
}

}  // namespace

// Each early return destroys t, whose destructor checks every member before releasing it, so no
// step needs its own cleanup.
std::unique_ptr<RenderTarget> RenderTarget::OpenWindow(const Renderer::WindowOptions& options) {
    std::unique_ptr<RenderTarget> t(new RenderTarget());
    if (!options.appId.empty()) {
        // Read when the window is made. SDL 2.26 reads the variable (overwrite 0: the
        // player's own wins); later SDL reads the hint.
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appId.c_str(), 0);
        SDL_SetHintWithPriority("SDL_APP_ID", options.appId.c_str(), SDL_HINT_DEFAULT);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogSdlError("no video");
        return nullptr;
    }
    // Set only after success, so that the destructor's SDL_QuitSubSystem matches exactly one
    // SDL_InitSubSystem.
    t->videoInit_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    // A driver that shows nothing is refused only when SDL chose it by itself; one asked for
    // through SDL_VIDEODRIVER is accepted.
    if (ShowsNothing(name) && !SDL_getenv("SDL_VIDEODRIVER")) {
        Log::Warning("no display: SDL offers only its \"" + name + "\" video driver");
        return nullptr;
    }
    // HiDPI: the drawable gets the display's pixels, so text and shapes are drawn at them,
    // not scaled up; pointer events stay in window units and are mapped by the window's size.
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    WindowGeometry::Placement at{{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, options.width), std::max(1, options.height)},
                                 false};
    // Replaces the centred default completely, size included. It runs after the video start
    // because the displays can't be listed before that.
    if (options.place) at = options.place(UsableDisplays());
    t->window_ = SDL_CreateWindow(options.title.c_str(), at.rect.x, at.rect.y,
                                  std::max(1, at.rect.w), std::max(1, at.rect.h), flags);
    if (!t->window_) {
        LogSdlError("can't open a window");
        return nullptr;
    }
    // The window is first made at its windowed rectangle, so SetFullscreen can record that as the
    // geometry to go back to.
    if (at.fullscreen) t->SetFullscreen(true);
    SetIcon(t->window_);
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    t->renderer_ = SDL_CreateRenderer(t->window_, -1, rflags);
    if (!t->renderer_) {
        Log::Warning(std::string("renderer: no accelerated renderer (") + SDL_GetError() +
                     "), drawing in software");
        t->renderer_ = SDL_CreateRenderer(t->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!t->renderer_) {
        LogSdlError("can't create a renderer");
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(t->renderer_, &info);
    // Asked of SDL rather than taken from the branch above, so it describes the renderer actually
    // in use.
    t->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawBlendMode(t->renderer_, SDL_BLENDMODE_BLEND);
    return t;
}

std::unique_ptr<RenderTarget> RenderTarget::MakeOffscreen(int width, int height) {
    std::unique_ptr<RenderTarget> t(new RenderTarget());
    // A software renderer on a plain surface: no SDL_Init, so no display or driver is needed.
    t->surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
    if (!t->surface_) {
        LogSdlError("can't make an offscreen surface");
        return nullptr;
    }
    t->renderer_ = SDL_CreateSoftwareRenderer(t->surface_);
    if (!t->renderer_) {
        LogSdlError("can't create the offscreen renderer");
        return nullptr;
    }
    t->software_ = true;
    SDL_SetRenderDrawBlendMode(t->renderer_, SDL_BLENDMODE_BLEND);
    return t;
}

// Goes from user to used: the renderer before the surface or window it draws to, and the video
// subsystem last.
RenderTarget::~RenderTarget() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// In pixels, unlike windowSize, which is in window units: on a HiDPI display scaled by 2, a 450 x
// 800 window has an output of 900 x 1600.
Size RenderTarget::outputSize() const {
    if (surface_) return {surface_->w, surface_->h};
    Size s;
    SDL_GetRendererOutputSize(renderer_, &s.width, &s.height);
    return s;
}

std::optional<Size> RenderTarget::windowSize() const {
    if (!window_) return std::nullopt;
    Size s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

bool RenderTarget::fullscreen() const {
    // SDL's desktop fullscreen flag includes the plain fullscreen bit, so this is true for either
    // kind.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void RenderTarget::SetFullscreen(bool on) {
    if (!window_ || on == fullscreen()) return;
    if (on) {
        // Must come before the switch: once the window is fullscreen, placement() returns
        // windowed_ itself and the current rectangle would not be recorded. It has a value here
        // because window_ was checked above.
        windowed_ = placement()->rect;
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    // Not every window manager gives the old geometry back.
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

std::optional<WindowGeometry::Placement> RenderTarget::placement() const {
    if (!window_) return std::nullopt;
    // Reports the rectangle to return to, not the one covering the display, so a saved placement
    // keeps the windowed size.
    if (fullscreen()) return WindowGeometry::Placement{windowed_, true};
    IntRect r;
    SDL_GetWindowPosition(window_, &r.x, &r.y);
    SDL_GetWindowSize(window_, &r.w, &r.h);
    return WindowGeometry::Placement{r, false};
}

void RenderTarget::Present() {
    // Offscreen this is all there is to do: queued commands reach the surface, which keeps the
    // frame.
    SDL_RenderFlush(renderer_);
    if (!window_) return;
    const auto start = std::chrono::steady_clock::now();
    SDL_RenderPresent(renderer_);
    // Adds up seconds over all presents, including any wait for the display's refresh.
    presentWait_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Color32 RenderTarget::ReadPixel(int x, int y) {
    const Size size = outputSize();
    // Points outside the output give transparent black without a log line, the same value as a
    // failed read.
    if (x < 0 || y < 0 || x >= size.width || y >= size.height) return {0, 0, 0, 0};
    Uint32 pixel = 0;
    const SDL_Rect rect{x, y, 1, 1};
    if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) {
        LogSdlError("can't read a pixel");
        return {0, 0, 0, 0};
    }
    // The casts keep the low byte after each shift: 0x80FF4020 gives red 0xFF, green 0x40, blue
    // 0x20 and alpha 0x80.
    return {static_cast<Uint8>(pixel >> 16), static_cast<Uint8>(pixel >> 8),
            static_cast<Uint8>(pixel), static_cast<Uint8>(pixel >> 24)};
}

RenderTarget::Frame RenderTarget::ReadFrame() {
    if (surface_) {
        // The surface is read directly: SDL's queued commands must have reached it.
        SDL_RenderFlush(renderer_);
        // Borrowed, hence the empty deleter: the frame must not outlive this target, and later
        // drawing changes its pixels. A window's frame is a copy of its own.
        return Frame(surface_, [](SDL_Surface*) {});
    }
    const Size size = outputSize();
    Frame copy(
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888),
        SDL_FreeSurface);
    if (!copy || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, copy->pixels,
                                      copy->pitch) != 0) {
        LogSdlError("can't read the frame");
        // Callers must check for null. A copy that was made but couldn't be filled is freed on
        // this return.
        return Frame(nullptr, SDL_FreeSurface);
    }
    return copy;
}

}  // namespace eng
