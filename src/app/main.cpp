// Ball Cascade: tell the engine which game it runs, parse the command line, then run the game
// (a window, or headless).
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/GameIdentity.h"
#include "engine/platform/Application.h"

int main(int argc, char** argv) {
    eng::Application::SetIdentity(QVBaseCore::GameIdentity::Get());
    auto parsed = QVBaseCore::CommandLine::Parse(argc, argv);
    if (auto* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    return QVBaseCore::GameApp::Run(std::get<QVBaseCore::AppOptions>(std::move(parsed)));
}
