/*
 * Composes a frame in a fixed order: background, world, screens, overlays, then a flush. Draw
 * presents the result, while Screenshot saves it and may have to draw it first. With a main
 * camera, the drawables are sorted into one list, and BackdropCache's plan splits that list by
 * index into those kept in a layer and those drawn anew. Exceptions are caught around each
 * drawable, overlay and the screen pass, so the steps after them still run.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawKey.h"
#include "engine/render/Drawable.h"
#include "engine/render/Viewport.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {

// Shared by every RenderSystem in the process, not held per instance. Null means no screens are
// drawn.
RenderSystem::ScreenPass g_screenPass = nullptr;

// Runs fn and logs whatever it throws under the name `what`, so that the rest of the frame and its
// closing flush still happen.
template <class Fn>
void Guarded(const std::string& what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("drawing " + what + ": " + e.what());
    } catch (...) {
        Log::Error("drawing " + what + ": unknown exception");
    }
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer) : renderer_(std::move(renderer)) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::Draw() {
    if (!renderer_) return;
    DrawFrame();
    renderer_->Present();
}

void RenderSystem::DrawFrame() {
    Renderer& r = *renderer_;
    const Size size = r.outputSize();
    Camera* camera = Camera::main();
    // The portrait field, letterboxed when the output has another shape.
    const Viewport field = Viewport::Letterbox(size.width, size.height);
    // An output of 1600 x 1600 holds a 900 x 1600 field at x = 350, so bars are needed; at 900 x
    // 1600 the field fills the output and no clip is set.
    const bool letterboxed = field.w != size.width || field.h != size.height;
    const Color background = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    const IntRect clip{field.x, field.y, field.w, field.h};
    // The frame's start: the background, black bars around the field and drawing clipped to it.
    auto start = [&] {
        // The clip is lifted before clearing so that the bars are painted too, then set again so
        // that the world can't draw over them.
        r.SetClipRect(nullptr);
        r.Clear(letterboxed ? Color{0, 0, 0, 1} : background);
        if (letterboxed) {
            r.FillRect({static_cast<float>(field.x), static_cast<float>(field.y),
                        static_cast<float>(field.w), static_cast<float>(field.h)},
                       background);
            r.SetClipRect(&clip);
        }
    };
    if (!camera) {
        start();
    } else {
        camera->SetPixelSize(field.w, field.h);
        ScreenProjection view = camera->Projection();
        // Moves the projection from field to output pixels. Width and height become the field's
        // right and bottom edges: with x = 350 and w = 900, the width is 1250.
        view.originX += field.x;
        view.originY += field.y;
        view.width = field.x + field.w;
        view.height = field.y + field.h;
        // A sorted copy, so the enabled list itself keeps its order. plan->inLayer is indexed by
        // position in this copy, so it must not change between Prepare and the last loop.
        drawList_.assign(Drawable::Enabled().begin(), Drawable::Enabled().end());
        Drawable::SortForDrawing(drawList_);
        auto draw = [&](Drawable* d) {
            try {
                d->Draw(r, view);
            } catch (const std::exception& e) {
                Log::Error("drawing " + d->gameObject()->name() + " [" + d->TypeName() +
                           "]: " + e.what());
            } catch (...) {
                Log::Error("drawing " + d->gameObject()->name() + ": unknown exception");
            }
        };
        const BackdropCache::Plan* plan = nullptr;
        if (keepBackdrop_) {
            // Gathers what the layer's pixels depend on besides the drawables: output size, field,
            // background and view. A new input to start() or to the view belongs here too.
            DrawKey frame;
            frame.Add(size.width), frame.Add(size.height);
            frame.Add(field.x), frame.Add(field.y), frame.Add(field.w), frame.Add(field.h);
            frame.Add(background);
            frame.Add(view.pixelsPerUnit), frame.Add(view.originX), frame.Add(view.originY);
            plan = &backdrop_.Prepare(drawList_, view, frame.value());
            if (!plan->use) plan = nullptr;
        }
        if (plan && plan->rebuild) {
            // Without a layer the plan is dropped, and the frame is drawn directly with every
            // drawable. Built is called only after EndLayer, once the layer is complete.
            if (r.BeginLayer()) {
                start();
                for (size_t i = 0; i < drawList_.size(); ++i)
                    if (plan->inLayer[i]) draw(drawList_[i]);
                r.EndLayer();
                backdrop_.Built();
                ++backdropsDrawn_;
            } else {
                backdrop_.Forget();
                plan = nullptr;
            }
        }
        if (plan) {
            ++framesFromBackdrop_;
            // The layer already holds the background and bars, so start() is not needed here, only
            // its clip for the drawables that follow.
            r.ClearToLayer();
            if (letterboxed) r.SetClipRect(&clip);
        } else {
            start();
        }
        for (size_t i = 0; i < drawList_.size(); ++i)
            if (!plan || !plan->inLayer[i]) draw(drawList_[i]);
    }
    // The screens, above the world.
    if (g_screenPass) Guarded("the UI", [&] { g_screenPass(r, field); });
    // Overlays work in output pixels and may draw on the bars, so the field's clip ends here.
    r.SetClipRect(nullptr);
    // A snapshot, so overlays may add or remove overlays while they run.
    const std::vector<Overlay> overlays = overlays_;
    for (const Overlay& o : overlays) {
        const bool stillThere = std::any_of(overlays_.begin(), overlays_.end(),
                                            [&](const Overlay& x) { return x.id == o.id; });
        // An overlay removed by an earlier one in this frame is skipped. The snapshot's own copy
        // is run, so an overlay that removes itself doesn't destroy the function being executed.
        if (stillThere) Guarded("overlay " + std::to_string(o.id), [&] { o.draw(r); });
    }
    r.SetClipRect(nullptr);
    r.Flush();
    ++framesDrawn_;
}

RenderSystem::ScreenPass RenderSystem::SetScreenPass(ScreenPass pass) {
    return std::exchange(g_screenPass, pass);
}

// Ids only grow and upper_bound inserts after equal orders: adding order 10 to orders 0, 10, 20
// puts it between 10 and 20.
int RenderSystem::AddOverlay(int order, std::function<void(Renderer&)> draw) {
    const int id = nextOverlayId_++;
    Overlay o{order, id, std::move(draw)};
    auto at =
        std::upper_bound(overlays_.begin(), overlays_.end(), o,
                         [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    overlays_.insert(at, std::move(o));
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

bool RenderSystem::Screenshot(const std::string& path) {
    if (!renderer_) {
        Log::Error("screenshot " + path + ": nothing is being drawn (no renderer)");
        return false;
    }
    if (renderer_->offscreen()) {
        // The surface still holds the last frame.
        if (framesDrawn_ == 0) DrawFrame();
        return renderer_->SavePNG(path, /*opaque=*/true);
    }
    // A presented window frame can't be read back: draw the same scene again, read it, show it.
    DrawFrame();
    // Must come before Present, after which the window's frame can't be relied on. This extra
    // drawing counts in framesDrawn_ as well.
    const bool ok = renderer_->SavePNG(path, /*opaque=*/true);
    renderer_->Present();
    return ok;
}

}  // namespace eng
