// Ball Cascade: tell the engine which game it runs, parse the command line, get what the run
// needs ready, build the game on the host and run it (a window, or headless); or play a
// batch file's runs, each on a fresh host.
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/GameIdentity.h"
#include "app/host/BatchRuns.h"
#include "app/host/GameHost.h"
#include "engine/platform/Application.h"
#include "engine/platform/Language.h"
#include "engine/platform/StopSignals.h"
#ifdef __EMSCRIPTEN__
#include "app/host/BrowserLoop.h"
#endif

int main(int argc, char** argv) {
    using namespace QVBaseCore;
    // Before anything else: a stop asked for while the game starts still ends it the usual way.
    eng::StopSignals::Install();
    eng::Application::SetIdentity(GameIdentity::Get());
    // The command line's messages are in the system's language; the player's own choice, kept
    // in the prefs, applies once the prefs' folder is known.
    eng::Language::UseEnvironment();
    auto parsed = CommandLine::Parse(argc, argv);
    if (auto* exitCode = std::get_if<int>(&parsed)) {
#ifdef __EMSCRIPTEN__
        // The page shows why the address's options were refused (or that --help was asked).
        BrowserLoop::Refused(*exitCode);
#endif
        return *exitCode;
    }
#ifdef __EMSCRIPTEN__
    // In a page: the same run, once the page's storage is loaded, a frame per animation frame.
    BrowserLoop::Start(std::get<AppOptions>(std::move(parsed)));
    return 0;
#else
    if (const auto& options = std::get<AppOptions>(parsed); !options.batchPath.empty())
        return BatchRuns::PlayFile(options);
    int cannotStart = GameApp::kCannotStart;
    auto app = GameApp::Prepare(std::get<AppOptions>(std::move(parsed)), RunMode::DefaultWindow(),
                                &cannotStart);
    if (!app) return cannotStart;
    const std::unique_ptr<GameHost> host = app->MakeHost();
    return app->Run(*host);
#endif
}
