#include "app/host/BrowserLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <fmt/format.h>

#include <cstdlib>
#include <iostream>

#include "app/GameApp.h"
#include "app/clock/FrameClock.h"
#include "app/clock/StopConditions.h"
#include "app/host/GameHost.h"
#include "app/host/ImagePreload.h"
#include "engine/platform/BrowserStorage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"

// The page hears of the run's end.
EM_JS(void, bc_page_game_exit, (int code), {
    if (Module.onGameExit) Module.onGameExit(code);
});

namespace QVBaseCore {
namespace {

// The page runs one game; the browser's callbacks find it here.
BrowserLoop*& Current() {
    static BrowserLoop* loop = nullptr;
    return loop;
}

// Every file the game keeps is under the home folder (the XDG folders' defaults), so the
// storage mounted there keeps the save, the switches, the settings and the log.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : "/home/web_user";
}

}  // namespace

void BrowserLoop::Start(AppOptions options) {
    static BrowserLoop loop;
    loop.options_ = std::move(options);
    Current() = &loop;
    eng::BrowserStorage::Mount(HomeFolder(), [] { Current()->Begin(); });
}

void BrowserLoop::Begin() {
    if (yielded_) return;
    int cannotStart = GameApp::kCannotStart;
    app_ = GameApp::Prepare(std::move(options_), RunMode::DefaultWindow(), &cannotStart);
    if (!app_) return Exit(cannotStart);
    host_ = app_->MakeHost();
    std::optional<StopConditions> stops = app_->Begin(*host_);
    if (!stops) return Exit(1);
    stops_ = std::make_unique<StopConditions>(std::move(*stops));
    clock_ = app_->Clock(*host_);
    ReadImages();
    startMs_ = emscripten_get_now();
    // 0 frames per second: on the browser's animation frames.
    emscripten_set_main_loop_arg(&BrowserLoop::Frame, this, 0, false);
}

void BrowserLoop::ReadImages() {
    eng::Renderer* renderer = host_->render().renderer();
    if (!renderer || host_->headless()) return;
    for (const std::string& file : ImagePreload::Files()) renderer->LoadImage(file);
}

void BrowserLoop::Frame(void* self) {
    BrowserLoop& loop = *static_cast<BrowserLoop*>(self);
    const double begin = emscripten_get_now();
    const eng::Renderer* renderer = loop.host_->render().renderer();
    const double waitedBefore = renderer ? renderer->presentWaitSeconds() : 0;
    bool going = true;
    do {
        going = loop.host_->StepUnlessStopped(*loop.clock_, *loop.stops_, loop.run_);
    } while (going && loop.host_->headless() && emscripten_get_now() - begin < kHeadlessBudgetMs);
    const double waited = (renderer ? renderer->presentWaitSeconds() : 0) - waitedBefore;
    loop.frames_.Add(begin, emscripten_get_now(), waited * 1000);
    if (!going) loop.Finish();
}

void BrowserLoop::Finish() {
    emscripten_cancel_main_loop();
    const double wallSeconds = (emscripten_get_now() - startMs_) / 1000;
    // The page's frames are reported as a window's are.
    const int code = app_->End(*host_, wallSeconds, run_, &frames_);
    if (host_->headless()) {
        // Headless, an animation frame runs many game frames: the work per game frame is
        // the figure to hold against the desktop's.
        const double perFrame =
            run_.frames > 0 ? frames_.work().total() / static_cast<double>(run_.frames) : 0;
        std::cout << fmt::format("  {} game frames, {:.3f} ms of work each\n", run_.frames,
                                 perFrame);
    }
    std::cout << std::flush;
    Exit(code);
}

void BrowserLoop::Exit(int code) {
    Current() = nullptr;
    eng::BrowserStorage::Persist();
    bc_page_game_exit(code);
}

void BrowserLoop::Refused(int code) {
    std::cout << std::flush;
    bc_page_game_exit(code);
}

void BrowserLoop::PageHidden() {
    BrowserLoop* loop = Current();
    if (loop && loop->host_ && loop->focused_) {
        loop->focused_ = false;
        loop->host_->engine().SetApplicationFocus(false);
    }
    eng::BrowserStorage::Persist();
}

void BrowserLoop::PageShown() {
    BrowserLoop* loop = Current();
    if (!loop || !loop->host_ || loop->focused_ || loop->yielded_) return;
    loop->focused_ = true;
    loop->host_->engine().SetApplicationFocus(true);
}

void BrowserLoop::PageYield() {
    BrowserLoop* loop = Current();
    if (!loop || loop->yielded_) return;
    PageHidden();
    loop->yielded_ = true;
    if (loop->host_) emscripten_cancel_main_loop();
    eng::BrowserStorage::Freeze();
}

}  // namespace QVBaseCore

extern "C" EMSCRIPTEN_KEEPALIVE void bc_page_yield() {
    QVBaseCore::BrowserLoop::PageYield();
}
extern "C" EMSCRIPTEN_KEEPALIVE void bc_page_hidden() {
    QVBaseCore::BrowserLoop::PageHidden();
}
extern "C" EMSCRIPTEN_KEEPALIVE void bc_page_shown() {
    QVBaseCore::BrowserLoop::PageShown();
}

#endif
