#include "app/CommandLine.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>
#include <map>
#include <sstream>

#include "engine/platform/Application.h"
#include "gameplay/SceneManager.h"

namespace QVBaseCore {
namespace {

constexpr size_t kHelpWidth = 80;
constexpr size_t kHelpIndent = 26;  // where an option's description starts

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
        "");
}

// A whole number from `min` to `max`; with `openEnded`, `max` is only the type's limit and the
// message says "`min` or more".
CLI::Validator WholeNumber(long long min, long long max, bool openEnded) {
    return CLI::Validator(
        [min, max, openEnded](std::string& text) -> std::string {
            char* end = nullptr;
            errno = 0;
            const long long v = std::strtoll(text.c_str(), &end, 10);
            if (text.empty() || end != text.c_str() + text.size())
                return "\"" + text + "\" is not a whole number";
            if (errno == ERANGE) {
                if (v < 0 && openEnded) return fmt::format("\"{}\" must be {} or more", text, min);
                return fmt::format("\"{}\" must be from {} to {}", text, min, max);
            }
            // Past the type's limit, an open-ended range names its top too.
            if (v < min || v > max) {
                if (openEnded && v < min)
                    return fmt::format("\"{}\" must be {} or more", text, min);
                return fmt::format("\"{}\" must be from {} to {}", text, min, max);
            }
            return {};
        },
        "");
}

// A file or folder name given with `--option=` is empty: refused rather than taken as the
// working folder.
const CLI::Validator kNotEmpty(
    [](std::string& text) -> std::string {
        return text.empty() ? "needs a file or folder name, not an empty one" : "";
    },
    "");

// An output file goes into a folder that must already exist; only the data directory is made.
const CLI::Validator kInExistingFolder(
    [](std::string& path) -> std::string {
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        std::error_code ec;
        if (parent.empty() || std::filesystem::is_directory(parent, ec)) return {};
        return "the folder " + parent.string() + " does not exist";
    },
    "");

const char* const kSceneNameChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Only a plain name, so the resource path stays inside Scenes/.
const CLI::Validator kSceneName(
    [](std::string& n) -> std::string {
        const bool plain = !n.empty() && n.find_first_not_of(kSceneNameChars) == n.npos;
        return plain ? "" : "\"" + n + "\" is not a scene name (letters, digits, - and _)";
    },
    "");

const CLI::Validator kAdAdapter(
    [](std::string& name) -> std::string {
        return name == "IronSource" || name == "Editor"
                   ? ""
                   : "\"" + name + "\" is neither IronSource nor Editor";
    },
    "");

const CLI::Validator kExistingFile(
    [](std::string& path) -> std::string {
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return {};
        if (std::filesystem::exists(path, ec)) return path + " is not a regular file";
        return "there is no file " + path;
    },
    "");

const char* const kSummary =
    "Ball Cascade: fire balls through gates that multiply them, catch and pour them.";
const char* const kKeys =
    "Keys: Space or Enter taps the play area, Left/Right steer the current cup, Escape opens the "
    "settings (or closes the topmost modal screen; on the failure screen it retries), R "
    "restarts the level, M toggles sound, F11 toggles full screen.";
// Tag and text two spaces apart, so help2man makes each a tagged paragraph.
const char* const kScriptLines[] = {
    "SECONDS down|move|up X Y   the pointer, in pixels of the 540 x 960 window",
    "SECONDS key NAME           a key press by name: Space, Return, Left, Escape",
    "SECONDS focus lost|gained  the window loses or gains the focus",
    "SECONDS quit               the end of the run",
};
// --help and --version.
void DeclareAbout(CLI::App& app, bool& version) {
    app.set_help_flag("-h,--help", "Print this help and exit");
    app.add_flag("--version", version, "Print the version and the licence and exit");
}

// How the run goes and when it stops.
void DeclareRun(CLI::App& app, AppOptions& o) {
    app.add_flag(
        "--headless", o.headless,
        "Run without a window on a virtual clock of 1/60 s per frame, as fast as possible");
    auto* full = app.add_flag_callback(
        "--fullscreen", [&o] { o.fullscreen = true; }, "Open the window full screen");
    app.add_flag_callback(
           "--windowed", [&o] { o.fullscreen = false; },
           "Open the window in a window (not full screen)")
        ->excludes(full);
    app.add_option("--frames", o.frames, "Stop after N frames")
        ->option_text("N")
        ->check(WholeNumber(0, std::numeric_limits<long long>::max(), true));
    app.add_option("--seconds", o.seconds,
                   "Stop after S seconds of real time (of the virtual clock when headless)")
        ->option_text("S")
        ->check(Seconds(true));
    app.add_option("--levels", o.levels,
                   "Stop after N levels played to their end (won, or lost and retried)")
        ->option_text("N")
        ->check(WholeNumber(1, std::numeric_limits<int>::max(), true));
}

// Where the game keeps its files.
void DeclareFiles(CLI::App& app, AppOptions& o) {
    app.add_option("--data-dir", o.dataDir,
                   "Keep the save, the settings, the log and the analytics files all in DIR "
                   "(default: each in its XDG base directory)")
        ->option_text("DIR")
        ->check(kNotEmpty);
    app.add_option("--settings", o.settingsPath,
                   "Read the settings (service keys, save-file key) from FILE instead of "
                   "settings.json; created with the defaults if missing")
        ->option_text("FILE")
        ->check(kNotEmpty);
}

// What makes a run repeatable and what it writes down: the seed, the trace, the screenshots,
// the input replayed and recorded.
void DeclareRecording(CLI::App& app, AppOptions& o) {
    app.add_option("--seed", o.seed, "Seed of the random generator (default: from the clock)")
        ->option_text("N")
        ->check(WholeNumber(0, std::numeric_limits<uint32_t>::max(), false));
    app.add_option("--trace", o.tracePath, "Write a JSON-lines trace of the run's events to FILE")
        ->option_text("FILE")
        ->check(kNotEmpty)
        ->check(kInExistingFolder);
    CLI::Option* screenshot =
        app.add_option("--screenshot", o.screenshotPath,
                       "Save the last frame as a PNG to FILE (with --screenshot-every, also "
                       "FILE-0001.png, ...)")
            ->option_text("FILE")
            ->check(kNotEmpty)
            ->check(kInExistingFolder);
    app.add_option("--screenshot-every", o.screenshotEvery,
                   "Also save a numbered screenshot every S seconds (with --screenshot)")
        ->option_text("S")
        ->check(Seconds(false))
        ->needs(screenshot);
    app.add_option("--script", o.scriptPath,
                   "Replay input from FILE, one action a line (see Script lines below)")
        ->option_text("FILE")
        ->check(kExistingFile);
    app.add_option("--record", o.recordPath,
                   "Write the input the run receives (window, script or automatic player) with "
                   "the seed to FILE, as a script that --headless --seed N --script FILE replays")
        ->option_text("FILE")
        ->check(kNotEmpty)
        ->check(kInExistingFolder);
}

// The automatic players.
void DeclareAutoplay(CLI::App& app, AppOptions& o) {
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
    CLI::Option* batch =
        app.add_option("--batch", o.batchPath,
                       "Play the runs of FILE headless one after another, each as a lone run with "
                       "its own fresh game, one a line (TOP BOTTOM tap|steer|person "
                       "videos|no-videos SEED [LEVEL], LEVEL the level of its save, 1 when "
                       "left out), until its level's result or failure screen opens (or "
                       "--seconds); writes one JSON line a run")
            ->option_text("FILE")
            ->check(kExistingFile)
            ->excludes("--autoplay")
            ->excludes("--steer")
            ->excludes("--person")
            ->excludes("--no-offers");
    // Each run has its own seed, data directory and limits of the tool's; nothing is traced,
    // recorded or shot.
    for (const char* other : {"--seed", "--data-dir", "--trace", "--screenshot", "--script",
                              "--record", "--frames", "--levels"})
        batch->excludes(other);
}

// What the game plays and with which services, and its debug lines: for trying the game out.
void DeclareTrying(CLI::App& app, AppOptions& o) {
    app.add_option("--views", o.views,
                   fmt::format("Play every level with top view U (1-{}) and bottom view L (1-{}), "
                               "e.g. --views 7 3",
                               SceneManager::kTopViews, SceneManager::kBottomViews))
        ->option_text("U L")
        ->excludes("--batch")
        ->expected(2)
        ->check(
            WholeNumber(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), false));
    app.add_option("--scene", o.scene, "Start in the scene NAME under Scenes/ (default: Main)")
        ->option_text("NAME")
        ->excludes("--batch")
        ->check(kSceneName);
    app.add_option("--ads", o.adAdapter,
                   "Advertising through IronSource (the simulated mediation SDK) or Editor "
                   "(every advertisement succeeds at once); default: AD_ADAPTER in the settings")
        ->option_text("NAME")
        ->check(kAdAdapter);
    app.add_flag("--debug-log", o.debugLog,
                 "Write the game's own debug lines to the log, and every log line to the terminal");
}

// Declares every option on `app`, writing into `o` and `version`, in the order --help lists
// them.
void Declare(CLI::App& app, AppOptions& o, bool& version) {
    DeclareAbout(app, version);
    DeclareRun(app, o);
    DeclareFiles(app, o);
    DeclareRecording(app, o);
    DeclareAutoplay(app, o);
    DeclareTrying(app, o);
}

// `text` as lines of at most kHelpWidth columns, the first starting after `first` (already
// written, padded to the indent) and the rest indented by `indent`.
void Wrap(std::ostringstream& out, const std::string& text, size_t indent, size_t column) {
    std::istringstream words(text);
    bool lineStart = true;
    for (std::string word; words >> word;) {
        if (!lineStart && column + 1 + word.size() > kHelpWidth) {
            out << '\n' << std::string(indent, ' ');
            column = indent;
            lineStart = true;
        }
        if (!lineStart) {
            out << ' ';
            ++column;
        }
        out << word;
        column += word.size();
        lineStart = false;
    }
    out << '\n';
}

// "-h,--help" as "-h, --help".
std::string Names(const CLI::Option& option) {
    std::string names = option.get_name(false, true);
    for (size_t at = names.find(','); at != std::string::npos; at = names.find(',', at + 2))
        names.replace(at, 1, ", ");
    return names;
}

// One line, so whatever reads the program's errors line by line sees the name on each.
std::string UsageError(const std::string& message) {
    return fmt::format("ballcascade: {}; see 'ballcascade --help'\n", message);
}

// What CLI11 lets through or words badly, checked on the arguments before it sees them: an
// option with a value given twice, a value that is empty (--data-dir=) or is the next option
// (--trace
// --autoplay would write a file named --autoplay; --trace=--autoplay still means it), and "--",
// which ends the options of a program that takes no other arguments. Returns the problem, or
// nothing with the arguments as CLI11 should read them (without a final "--").
std::variant<std::vector<std::string>, std::string> CheckValues(const CLI::App& app, int argc,
                                                                char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    std::map<const CLI::Option*, int> given;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            if (i + 1 < args.size())
                return fmt::format("unexpected argument \"{}\" (the program takes only options)",
                                   args[i + 1]);
            args.pop_back();
            break;
        }
        if (arg.rfind("--", 0) != 0) continue;
        const size_t eq = arg.find('=');
        const std::string name = arg.substr(2, eq == std::string::npos ? eq : eq - 2);
        const CLI::Option* option = nullptr;
        for (const CLI::Option* o : app.get_options())
            if (o->check_lname(name)) option = o;
        if (!option) continue;  // unknown: CLI11 names it
        // A flag said twice means the same; two values leave in doubt which one counts.
        const int values = option->get_items_expected_min();
        if (values == 0) continue;
        if (++given[option] > 1)
            return fmt::format("{} is given more than once", option->get_name());
        const std::string needs = values > 1
                                      ? fmt::format("{} needs {} values ({})", option->get_name(),
                                                    values, option->get_option_text())
                                      : fmt::format("{} needs a value ({})", option->get_name(),
                                                    option->get_option_text());
        if (eq != std::string::npos) {
            if (eq + 1 == arg.size()) return needs + ", not an empty one";
            continue;
        }
        for (int k = 1; k <= values; ++k) {
            if (i + k >= args.size()) return needs;
            const std::string& value = args[i + k];
            if (value.rfind("--", 0) == 0)
                return fmt::format("{}, not the option {} (write {}={} to mean it)", needs,
                                   value.substr(0, value.find('=')), option->get_name(), value);
        }
        i += static_cast<size_t>(values);
    }
    return args;
}

// Writes `text` to standard output; false, with the reason on standard error, when it can't be
// written whole (a full disk, a closed pipe), as a failed --help must not look like success.
bool Print(const std::string& text, const char* what) {
    std::cout << text << std::flush;
    if (std::cout) return true;
    std::cerr << fmt::format("ballcascade: can't write the {}: {}\n", what,
                             errno ? std::strerror(errno) : "write error");
    return false;
}

// What went wrong, in words: CLI11's own messages name types ("INT") and internal terms.
std::string Describe(const CLI::ParseError& e, CLI::App& app) {
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        const std::vector<std::string> extras = app.remaining();
        const std::string first = extras.empty() ? std::string() : extras.front();
        if (first.size() > 1 && first[0] == '-') {
            const std::string name = first.substr(0, first.find('='));
            return "unknown option " + name;
        }
        return "unexpected argument \"" + first + "\" (options begin with --)";
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
        const std::string what = e.what();
        for (const CLI::Option* option : app.get_options())
            if (what.find(option->get_name()) != std::string::npos) {
                const int n = option->get_items_expected_min();
                return n > 1 ? fmt::format("{} needs {} values ({})", option->get_name(), n,
                                           option->get_option_text())
                             : fmt::format("{} needs a value ({})", option->get_name(),
                                           option->get_option_text());
            }
    }
    return e.what();
}

}  // namespace

std::string CommandLine::HelpText() {
    CLI::App app;
    AppOptions o;
    bool version = false;
    Declare(app, o, version);
    std::ostringstream out;
    out << "Usage: ballcascade [OPTION]...\n" << kSummary << "\n\nOptions:\n";
    for (const CLI::Option* option : app.get_options()) {
        std::string left = "  " + Names(*option);
        if (!option->get_option_text().empty()) left += " " + option->get_option_text();
        out << left;
        size_t column = left.size();
        if (column + 2 > kHelpIndent) {
            out << '\n';
            column = 0;
        }
        out << std::string(kHelpIndent - column, ' ');
        Wrap(out, option->get_description(), kHelpIndent, kHelpIndent);
    }
    out << "\nScript lines of --script FILE, SECONDS from the start (# begins a comment):\n";
    for (const char* line : kScriptLines) out << "  " << line << '\n';
    out << '\n';
    Wrap(out, kKeys, 0, 0);
    return out.str();
}

std::string CommandLine::VersionText() {
    return fmt::format(
        "ballcascade {}\n"
        "Copyright 2026 Ball Cascade developers\n"
        "Licence MIT: you may use, copy, change and share it; there is NO WARRANTY.\n",
        eng::Application::version());
}

std::variant<AppOptions, int> CommandLine::Parse(int argc, char** argv) {
    AppOptions o;
    CLI::App app;
    bool version = false;
    Declare(app, o, version);
    auto checked = CheckValues(app, argc, argv);
    if (const auto* problem = std::get_if<std::string>(&checked)) {
        std::cerr << UsageError(*problem);
        return kUsageError;
    }
    std::vector<std::string>& args = std::get<std::vector<std::string>>(checked);
    try {
        // CLI11 takes the arguments last first.
        std::reverse(args.begin(), args.end());
        args.pop_back();  // the program's name
        app.parse(args);
        if (version) return Print(VersionText(), "version") ? 0 : kOutputError;

        if (!o.views.empty() && (o.views[0] < 1 || o.views[0] > SceneManager::kTopViews ||
                                 o.views[1] < 1 || o.views[1] > SceneManager::kBottomViews))
            throw CLI::ValidationError(
                "--views", fmt::format("the top view is 1 to {} and the bottom view 1 to {}",
                                       SceneManager::kTopViews, SceneManager::kBottomViews));
    } catch (const CLI::CallForHelp&) {
        return Print(HelpText(), "help") ? 0 : kOutputError;
    } catch (const CLI::ParseError& e) {
        std::cerr << UsageError(Describe(e, app));
        return kUsageError;
    }
    if (o.steer || o.person || o.noOffers) o.autoplay = true;
    if (!o.batchPath.empty()) o.headless = true;
    return o;
}

}  // namespace QVBaseCore
