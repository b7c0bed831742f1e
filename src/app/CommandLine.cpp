#include "app/CommandLine.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <iostream>

#include "engine/platform/Application.h"
#include "gameplay/SceneManager.h"

namespace QVBaseCore {

std::variant<AppOptions, int> CommandLine::Parse(int argc, char** argv) {
    AppOptions o;
    CLI::App app{
        "Ball Cascade: fire balls through gates that multiply them, catch them, pour them."};
    app.set_version_flag("--version", eng::Application::version(), "Print the version and exit");
    app.add_flag(
        "--headless", o.headless,
        "Run without a window on a virtual clock of 1/60 s per frame, as fast as possible");
    app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--seconds", o.seconds,
                   "Stop after S seconds of real time (of the virtual clock when headless)")
        ->check(CLI::NonNegativeNumber);
    app.add_option(
        "--data-dir", o.dataDir,
        "Where the save file, settings and log go (default: $XDG_DATA_HOME/ballcascade)");
    app.add_option("--seed", o.seed, "Seed of the random generator (default: from the clock)");
    app.add_option("--trace", o.tracePath, "Write a JSON-lines trace of the run's events to FILE");
    app.add_option(
        "--screenshot", o.screenshotPath,
        "Save the last frame as a PNG to FILE (with --screenshot-every, FILE-0001.png, ...)");
    app.add_option("--screenshot-every", o.screenshotEvery,
                   "Also save a numbered screenshot every S seconds")
        ->check(CLI::PositiveNumber);
    app.add_option("--script", o.scriptPath,
                   "Replay input from FILE: lines '<seconds> down|move|up X Y', 'focus "
                   "lost|gained', 'quit'")
        ->check(CLI::ExistingFile);
    app.add_flag("--debug-log", o.debugLog, "Write the game's own debug log lines");
    app.add_flag("--autoplay", o.autoplay,
                 "Play by itself: drop as soon as each view is ready (implied without a display)");
    app.add_flag("--steer", o.steer,
                 "Play by itself, moving each cup under the view's best multiplier before the "
                 "drop (implies --autoplay)");
    app.add_option("--views", o.views,
                   "Play every level with top view U (1-15) and bottom view L (1-11), e.g. "
                   "--views 7 3")
        ->expected(2);
    try {
        app.parse(argc, argv);
        if (!o.views.empty() && (o.views[0] < 1 || o.views[0] > SceneManager::kTopViews ||
                                 o.views[1] < 1 || o.views[1] > SceneManager::kBottomViews))
            throw CLI::ValidationError(
                "--views", fmt::format("the top view is 1 to {} and the bottom view 1 to {}",
                                       SceneManager::kTopViews, SceneManager::kBottomViews));
    } catch (const CLI::ParseError& e) {
        return app.exit(e, std::cout, std::cerr);
    }
    if (o.steer) o.autoplay = true;
    return o;
}

}  // namespace QVBaseCore
