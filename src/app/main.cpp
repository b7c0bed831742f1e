// Ball Cascade: tell the engine which game it runs, parse the command line, get what the run
// needs ready, build the game on the host and run it (a window, or headless).
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/GameHost.h"
#include "app/GameIdentity.h"
#include "engine/platform/Application.h"

int main(int argc, char** argv) {
    using namespace QVBaseCore;
    eng::Application::SetIdentity(GameIdentity::Get());
    auto parsed = CommandLine::Parse(argc, argv);
    if (auto* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    auto app = GameApp::Prepare(std::get<AppOptions>(std::move(parsed)));
    if (!app) return GameApp::kCannotStart;
    GameHost host(app->config());
    return app->Run(host);
}
