#pragma once

#include <SDL.h>

#include <memory>
#include <optional>

#include "engine/core/Color32.h"
#include "engine/core/Size.h"
#include "engine/platform/WindowGeometry.h"
#include "engine/render/Renderer.h"

namespace eng {

// What a Renderer draws into, and the SDL renderer that draws there: a window (accelerated
// when the machine allows, software otherwise), or an offscreen software surface that needs no
// display and no video driver and keeps the last frame. It owns the SDL objects and releases
// them in order (renderer, surface, window, video subsystem). Private to the render folder:
// the game reaches it only through Renderer.
class RenderTarget {
  public:
    // Opens a window; null (with the reason in the engine log) when no display or renderer
    // is available. A video driver that shows nothing (offscreen, dummy, evdev) counts as no
    // display unless SDL_VIDEODRIVER asked for it by name.
    static std::unique_ptr<RenderTarget> OpenWindow(const Renderer::WindowOptions& options);
    // An offscreen ARGB surface of at least 1 x 1; null (logged) when SDL fails.
    static std::unique_ptr<RenderTarget> MakeOffscreen(int width, int height);

    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    bool offscreen() const { return surface_ != nullptr; }
    // SDL's software rasteriser: no texture filtering, so shapes are snapped to whole pixels.
    bool software() const { return software_; }

    // Size of the drawing area in pixels (a window's follows its resizes).
    Size outputSize() const;
    // The window's size in window units, those of its mouse and touch events; none offscreen.
    std::optional<Size> windowSize() const;
    // Full screen on the desktop's resolution; always false offscreen, where setting it does
    // nothing.
    bool fullscreen() const;
    void SetFullscreen(bool on);
    std::optional<WindowGeometry::Placement> placement() const;

    // Shows the frame (window) or just flushes SDL's queue (offscreen).
    void Present();
    // Seconds spent so far handing finished frames to the display (the window's swap, after
    // every queued draw was issued): time the game waits, not works.
    double presentWaitSeconds() const { return presentWait_; }
    // One output pixel of what SDL has drawn; transparent black outside the output or when
    // it can't be read (logged).
    Color32 ReadPixel(int x, int y);

    // An ARGB surface holding the frame drawn so far: the offscreen surface itself, or a copy
    // of the window's pixels freed with the handle. Null (logged) when it can't be read. For a
    // window, read it before Present(): a presented frame's contents are undefined.
    using Frame = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
    Frame ReadFrame();

  private:
    RenderTarget() = default;

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoInit_ = false;
    bool software_ = false;
    // The windowed size and place, taken when the window goes full screen.
    IntRect windowed_;
    double presentWait_ = 0;
};

}  // namespace eng
