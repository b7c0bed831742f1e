#include "app/host/RunMode.h"

#include "app/AppOptions.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace QVBaseCore {

std::unique_ptr<eng::Renderer> RunMode::OpenWindowOrFallBack(AppOptions& o,
                                                             const WindowFactory& open) {
    if (o.headless) return nullptr;
    if (auto window = open ? open() : nullptr) return window;
    o.headless = true;
    if (o.frames < 0 && o.seconds < 0) o.seconds = kFallbackSeconds;
    o.autoplay = true;
    eng::Log::Warning("no display could be opened: running headless and playing by itself");
    return nullptr;
}

RunMode::WindowFactory RunMode::DefaultWindow() {
    return [] { return eng::Renderer::CreateWindowed(); };
}

}  // namespace QVBaseCore
