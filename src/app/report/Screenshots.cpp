/*
 * Writes the run's numbered and final frames to files and counts each attempt as taken or failed.
 */
#include "app/report/Screenshots.h"

#include <fmt/format.h>

#include "engine/render/RenderSystem.h"

namespace QVBaseCore {

std::string Screenshots::Numbered(const std::string& path, int n) {
    const size_t dot = path.rfind('.');
    const std::string stem = dot == std::string::npos ? path : path.substr(0, dot);
    return fmt::format("{}-{:04}.png", stem, n);
}

void Screenshots::TakeNumbered(eng::RenderSystem& render) {
    // The number follows the successes, so after a failed shot the next one uses it again.
    Keep(render, Numbered(path_, taken_ + 1));
    next_ += every_;
}

void Screenshots::TakeLast(eng::RenderSystem& render) {
    if (path_.empty()) return;
    render.Draw();
    Keep(render, path_);
}

void Screenshots::Keep(eng::RenderSystem& render, const std::string& file) {
    ++(render.Screenshot(file) ? taken_ : failed_);
}

}  // namespace QVBaseCore
