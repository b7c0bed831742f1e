// Ball Cascade: parse the command line, then run the game (a window, or headless).
#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    auto parsed = QVBaseCore::CommandLine::Parse(argc, argv);
    if (auto* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    return QVBaseCore::GameApp::Run(std::get<QVBaseCore::AppOptions>(std::move(parsed)));
}
