#include "app/CommandLine.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/platform/Application.h"
#include "gameplay/SceneManager.h"

namespace QVBaseCore {
namespace {

// A number of seconds: finite, and above 0 or at least 0. The messages say what is wrong in
// words rather than quoting the limits of a double.
CLI::Validator Seconds(bool zeroAllowed) {
    return CLI::Validator(
        [zeroAllowed](std::string& text) -> std::string {
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v))
                return "\"" + text + "\" is not a number";
            if (zeroAllowed ? v < 0 : v <= 0)
                return "\"" + text + "\" must be " + (zeroAllowed ? "0 or more" : "above 0");
            return {};
        },
        zeroAllowed ? "SECONDS >= 0" : "SECONDS > 0");
}

// A count of frames: a whole number, 0 or more.
const CLI::Validator kFrameCount(
    [](std::string& text) -> std::string {
        char* end = nullptr;
        errno = 0;
        const long long v = std::strtoll(text.c_str(), &end, 10);
        if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE)
            return "\"" + text + "\" is not a whole number";
        if (v < 0) return "\"" + text + "\" must be 0 or more";
        return {};
    },
    "N >= 0");

// An output file goes into a folder that must already exist; only the data directory is made.
const CLI::Validator kInExistingFolder(
    [](std::string& path) -> std::string {
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        std::error_code ec;
        if (parent.empty() || std::filesystem::is_directory(parent, ec)) return {};
        return "the folder " + parent.string() + " does not exist";
    },
    "FILE");

}  // namespace

std::variant<AppOptions, int> CommandLine::Parse(int argc, char** argv) {
    AppOptions o;
    CLI::App app{
        "Ball Cascade: fire balls through gates that multiply them, catch them, pour them."};
    app.set_version_flag("--version", eng::Application::version(), "Print the version and exit");
    app.add_flag(
        "--headless", o.headless,
        "Run without a window on a virtual clock of 1/60 s per frame, as fast as possible");
    app.add_option("--frames", o.frames, "Stop after N frames")->check(kFrameCount);
    app.add_option("--seconds", o.seconds,
                   "Stop after S seconds of real time (of the virtual clock when headless)")
        ->check(Seconds(true));
    app.add_option(
        "--data-dir", o.dataDir,
        "Where the save file, settings and log go (default: $XDG_DATA_HOME/ballcascade)");
    app.add_option("--settings", o.settingsPath,
                   "Read the settings (service keys, save-file key) from FILE instead of "
                   "settings.json in the data directory; created with the defaults if missing");
    app.add_option("--seed", o.seed, "Seed of the random generator (default: from the clock)");
    app.add_option("--trace", o.tracePath, "Write a JSON-lines trace of the run's events to FILE")
        ->check(kInExistingFolder);
    CLI::Option* screenshot =
        app.add_option(
               "--screenshot", o.screenshotPath,
               "Save the last frame as a PNG to FILE (with --screenshot-every, FILE-0001.png, ...)")
            ->check(kInExistingFolder);
    app.add_option("--screenshot-every", o.screenshotEvery,
                   "Also save a numbered screenshot every S seconds (needs --screenshot)")
        ->check(Seconds(false))
        ->needs(screenshot);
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
    app.add_flag("--person", o.person,
                 "Play by itself as a person new to the game: slower, rougher aim, corrections "
                 "while the balls flow, no videos (implies --autoplay)")
        ->excludes("--steer");
    app.add_flag("--no-offers", o.noOffers,
                 "Play by itself without taking the extra-ball offers (implies --autoplay)");
    app.add_option("--levels", o.levels,
                   "Stop after N levels played to their end (won, or lost and retried)")
        ->check(CLI::PositiveNumber);
    app.add_option("--record", o.recordPath,
                   "Write the input the run receives (window, script or automatic player: "
                   "pointer, keys, focus, quit) with the seed to FILE, as a script that --headless "
                   "--seed N --script "
                   "FILE replays");
    app.add_option("--ads", o.adAdapter,
                   "Advertising through IronSource (the simulated mediation SDK) or Editor "
                   "(every advertisement succeeds at once); default: AD_ADAPTER in the settings")
        ->check(CLI::IsMember({"IronSource", "Editor"}));
    app.footer(
        "Keys: Space or Enter taps the play area, Left/Right steer the current cup, Escape opens "
        "the settings (or closes the topmost modal screen; on the failure screen it retries), "
        "R restarts the level, M toggles sound, F11 toggles full screen.");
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
    if (o.steer || o.person || o.noOffers) o.autoplay = true;
    return o;
}

}  // namespace QVBaseCore
