#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/BackdropCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Viewport.h"
#include "engine/scene/EngineSystem.h"

namespace eng {

class Drawable;

// Draws the frame: clears to the main camera's background, draws every enabled Drawable
// (ShapeRenderer, ...) through the main camera in sorting order, then the screens (the screen
// pass: the UI's canvases), runs the overlays in their order, then presents (window) or keeps the
// frame (offscreen). Without a main camera the frame is cleared to black and only the UI and the
// overlays are drawn. An output that is not 9:16 shows the portrait field letterboxed: black
// bars, the world and the UI inside the largest centred 9:16 rectangle.
//
//   engine.AddSystem<eng::RenderSystem>(eng::Renderer::CreateOffscreen());
//
// An exception thrown by one drawable or overlay is logged and the frame goes on.
class RenderSystem final : public EngineSystem {
  public:
    // `renderer` may be null (no display): then nothing is drawn and screenshots fail.
    explicit RenderSystem(std::unique_ptr<Renderer> renderer);
    ~RenderSystem() override;

    Renderer* renderer() const { return renderer_.get(); }

    // Draws and presents one frame (the engine calls it once per frame while drawing is on).
    void Draw() override;

    // Adds a callback drawn after the world, lower `order` first (equal orders in the order
    // added); returns an id for RemoveOverlay. Overlays draw in output pixels.
    int AddOverlay(int order, std::function<void(Renderer&)> draw);
    // Removes an overlay; unknown ids are ignored. Safe from inside an overlay.
    void RemoveOverlay(int id);

    // What draws the screens over the world, inside the portrait field `field`, before the
    // overlays. Drawing knows nothing of canvases: the UI installs its pass once it has a
    // canvas to draw (see Canvas); until one is installed nothing is drawn there.
    using ScreenPass = void (*)(Renderer& renderer, Viewport field);
    // Returns the pass it replaces.
    static ScreenPass SetScreenPass(ScreenPass pass);

    // Writes the last drawn frame as PNG (drawing one first if none has been drawn yet).
    // False, with the reason logged, when it can't.
    bool Screenshot(const std::string& path);

    long long framesDrawn() const { return framesDrawn_; }

    // Whether what stays still in the world is kept in a layer drawn once (BackdropCache) and
    // each frame starts from it; on by default. The frames look the same either way.
    void SetKeepBackdrop(bool on) { keepBackdrop_ = on; }
    // Frames that started from the kept layer, and those among them that drew it anew.
    long long framesFromBackdrop() const { return framesFromBackdrop_; }
    long long backdropsDrawn() const { return backdropsDrawn_; }

  private:
    struct Overlay {
        int order;
        int id;
        std::function<void(Renderer&)> draw;
    };
    void DrawFrame();

    std::unique_ptr<Renderer> renderer_;
    std::vector<Overlay> overlays_;  // kept sorted by (order, id)
    int nextOverlayId_ = 1;
    long long framesDrawn_ = 0;
    std::vector<Drawable*> drawList_;
    bool keepBackdrop_ = true;
    long long framesFromBackdrop_ = 0;
    long long backdropsDrawn_ = 0;
    BackdropCache backdrop_;
};

}  // namespace eng
