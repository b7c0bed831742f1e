/*
 * Settles whether a run gets a window: it tries the factory and, when that yields none, rewrites
 * the caller's options into a headless self-playing run. The default factory builds its window
 * from the application identity and a saved placement file. Because the fallback changes the
 * options in place, code that reads the mode has to come after it.
 */
#include "app/host/RunMode.h"

#include "app/AppOptions.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/WindowGeometry.h"
#include "engine/render/Renderer.h"

namespace QVBaseCore {

std::unique_ptr<eng::Renderer> RunMode::OpenWindowOrFallBack(AppOptions& o,
                                                             const WindowFactory& open) {
    if (o.headless) return nullptr;
    if (auto window = open ? open(o) : nullptr) return window;
    o.headless = true;
    // Negative means unlimited here; a run with `frames` at 300 keeps that limit and `seconds`
    // stays unset.
    if (o.frames < 0 && o.seconds < 0) o.seconds = kFallbackSeconds;
    o.autoplay = true;
    eng::Log::Warning("no display could be opened: running headless and playing by itself");
    return nullptr;
}

RunMode::WindowFactory RunMode::DefaultWindow() {
    return [](const AppOptions& o) {
        eng::Renderer::WindowOptions window = eng::Renderer::WindowOptions::FromIdentity();
        const std::optional<eng::WindowGeometry::Placement> saved =
            eng::WindowGeometry::Load(WindowFile(o));
        const eng::Size shape{window.width, window.height};
        const std::optional<bool> fullscreen = o.fullscreen;
        window.place = [saved, shape, fullscreen](const std::vector<eng::IntRect>& displays) {
            eng::WindowGeometry::Placement at = eng::WindowGeometry::Choose(displays, saved, shape);
            // An explicit option replaces this flag alone; the chosen position and size stand.
            if (fullscreen) at.fullscreen = *fullscreen;
            return at;
        };
        return eng::Renderer::CreateWindowed(window);
    };
}

std::string RunMode::WindowFile(const AppOptions& o) {
    const std::string folder = o.dataDir.empty() ? eng::Application::configPath() : o.dataDir;
    return folder + "/" + eng::WindowGeometry::kFileName;
}

}  // namespace QVBaseCore
