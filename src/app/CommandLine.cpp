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
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Utf8.h"
#include "engine/platform/Application.h"
#include "engine/platform/Language.h"
#include "gameplay/SceneManager.h"

namespace QVBaseCore {
namespace {

using eng::Tr;
using eng::TrN;
using eng::TrNoop;

// A message of the catalogue with its values in place ("{0}", "{1}": the catalogue may move
// them).
template <class... Args>
std::string Say(const char* text, const Args&... args) {
    return fmt::format(fmt::runtime(text), args...);
}

constexpr size_t kHelpWidth = 80;
constexpr size_t kHelpIndent = 26;    // where an option's description starts
constexpr size_t kScriptIndent = 29;  // where a script action's meaning starts

// A number of seconds: finite, and above 0 or at least 0. The messages say what is wrong in
// words rather than quoting the limits of a double.
CLI::Validator Seconds(bool zeroAllowed) {
    return CLI::Validator(
        [zeroAllowed](std::string& text) -> std::string {
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v))
                return Say(Tr("\"{0}\" is not a number"), text);
            if (zeroAllowed ? v < 0 : v <= 0)
                return Say(
                    zeroAllowed ? Tr("\"{0}\" must be 0 or more") : Tr("\"{0}\" must be above 0"),
                    text);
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
                return Say(Tr("\"{0}\" is not a whole number"), text);
            if (errno == ERANGE) {
                if (v < 0 && openEnded) return Say(Tr("\"{0}\" must be {1} or more"), text, min);
                return Say(Tr("\"{0}\" must be from {1} to {2}"), text, min, max);
            }
            // Past the type's limit, an open-ended range names its top too.
            if (v < min || v > max) {
                if (openEnded && v < min) return Say(Tr("\"{0}\" must be {1} or more"), text, min);
                return Say(Tr("\"{0}\" must be from {1} to {2}"), text, min, max);
            }
            return {};
        },
        "");
}

// A file or folder name given with `--option=` is empty: refused rather than taken as the
// working folder.
const CLI::Validator kNotEmpty(
    [](std::string& text) -> std::string {
        return text.empty() ? Tr("needs a file or folder name, not an empty one") : "";
    },
    "");

// An output file goes into a folder that must already exist; only the data directory is made.
const CLI::Validator kInExistingFolder(
    [](std::string& path) -> std::string {
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        std::error_code ec;
        if (parent.empty() || std::filesystem::is_directory(parent, ec)) return {};
        return Say(Tr("the folder {0} does not exist"), parent.string());
    },
    "");

// With no dot and no slash in the set, "../Main" already fails at its first character.
const char* const kSceneNameChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Only a plain name, so the resource path stays inside Scenes/.
const CLI::Validator kSceneName(
    [](std::string& n) -> std::string {
        const bool plain = !n.empty() && n.find_first_not_of(kSceneNameChars) == n.npos;
        return plain ? "" : Say(Tr("\"{0}\" is not a scene name (letters, digits, - and _)"), n);
    },
    "");

const CLI::Validator kAdAdapter(
    [](std::string& name) -> std::string {
        return name == "IronSource" || name == "Editor"
                   ? ""
                   : Say(Tr("\"{0}\" is neither IronSource nor Editor"), name);
    },
    "");

const CLI::Validator kExistingFile(
    [](std::string& path) -> std::string {
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return {};
        if (std::filesystem::exists(path, ec)) return Say(Tr("{0} is not a regular file"), path);
        return Say(Tr("there is no file {0}"), path);
    },
    "");

const char* const kSummary =
    TrNoop("Ball Cascade: fire balls through gates that multiply them, catch and pour them.");
const char* const kKeys = TrNoop(
    "Keys: Space or Enter taps the play area, Left/Right steer the current cup, Escape opens the "
    "settings (or closes the topmost modal screen; on the failure screen it retries), R "
    "restarts the level, M toggles sound, F11 toggles full screen.");
// The script's actions as written (SECONDS is a word of the syntax, as option values are) and
// what each means. --help sets tag and text two spaces apart at least, so help2man makes each
// a tagged paragraph.
struct ScriptLine {
    const char* syntax;
    const char* meaning;
};
const ScriptLine kScriptLines[] = {
    {"SECONDS down|move|up X Y", TrNoop("the pointer, in pixels of the 540 x 960 window")},
    {"SECONDS key NAME", TrNoop("a key press by name: Space, Return, Left, Escape")},
    {"SECONDS focus lost|gained", TrNoop("the window loses or gains the focus")},
    {"SECONDS quit", TrNoop("the end of the run")},
};
// --help and --version.
void DeclareAbout(CLI::App& app, bool& version) {
    app.set_help_flag("-h,--help", Tr("Print this help and exit"));
    app.add_flag("--version", version, Tr("Print the version and the licence and exit"));
}

// How the run goes and when it stops.
void DeclareRun(CLI::App& app, AppOptions& o) {
    app.add_flag(
        "--headless", o.headless,
        Tr("Run without a window on a virtual clock of 1/60 s per frame, as fast as possible"));
    auto* full = app.add_flag_callback(
        "--fullscreen", [&o] { o.fullscreen = true; }, Tr("Open the window full screen"));
    app.add_flag_callback(
           "--windowed", [&o] { o.fullscreen = false; },
           Tr("Open the window in a window (not full screen)"))
        ->excludes(full);
    app.add_option("--frames", o.frames, Tr("Stop after N frames"))
        ->option_text("N")
        ->check(WholeNumber(0, std::numeric_limits<long long>::max(), true));
    app.add_option("--seconds", o.seconds,
                   Tr("Stop after S seconds of real time (of the virtual clock when headless)"))
        ->option_text("S")
        ->check(Seconds(true));
    app.add_option("--levels", o.levels,
                   Tr("Stop after N levels played to their end (won, or lost and retried)"))
        ->option_text("N")
        ->check(WholeNumber(1, std::numeric_limits<int>::max(), true));
}

// Where the game keeps its files.
void DeclareFiles(CLI::App& app, AppOptions& o) {
    app.add_option("--data-dir", o.dataDir,
                   Tr("Keep the save, the settings, the log and the analytics files all in DIR "
                      "(default: each in its XDG base directory)"))
        ->option_text("DIR")
        ->check(kNotEmpty);
    app.add_option("--settings", o.settingsPath,
                   Tr("Read the settings (service keys, save-file key) from FILE instead of "
                      "settings.json; created with the defaults if missing"))
        ->option_text("FILE")
        ->check(kNotEmpty);
}

// What makes a run repeatable and what it writes down: the seed, the trace, the screenshots,
// the input replayed and recorded.
void DeclareRecording(CLI::App& app, AppOptions& o) {
    app.add_option("--seed", o.seed, Tr("Seed of the random generator (default: from the clock)"))
        ->option_text("N")
        ->check(WholeNumber(0, std::numeric_limits<uint32_t>::max(), false));
    app.add_option("--trace", o.tracePath,
                   Tr("Write a JSON-lines trace of the run's events to FILE"))
        ->option_text("FILE")
        ->check(kNotEmpty)
        ->check(kInExistingFolder);
    CLI::Option* screenshot =
        app.add_option("--screenshot", o.screenshotPath,
                       Tr("Save the last frame as a PNG to FILE (with --screenshot-every, also "
                          "FILE-0001.png, ...)"))
            ->option_text("FILE")
            ->check(kNotEmpty)
            ->check(kInExistingFolder);
    app.add_option("--screenshot-every", o.screenshotEvery,
                   Tr("Also save a numbered screenshot every S seconds (with --screenshot)"))
        ->option_text("S")
        ->check(Seconds(false))
        ->needs(screenshot);
    app.add_option("--script", o.scriptPath,
                   Tr("Replay input from FILE, one action a line (see Script lines below)"))
        ->option_text("FILE")
        ->check(kExistingFile);
    app.add_option(
           "--record", o.recordPath,
           Tr("Write the input the run receives (window, script or automatic player) with "
              "the seed to FILE, as a script that --headless --seed N --script FILE replays"))
        ->option_text("FILE")
        ->check(kNotEmpty)
        ->check(kInExistingFolder);
}

// The automatic players.
void DeclareAutoplay(CLI::App& app, AppOptions& o) {
    app.add_flag(
        "--autoplay", o.autoplay,
        Tr("Play by itself: drop as soon as each view is ready (implied without a display)"));
    app.add_flag("--steer", o.steer,
                 Tr("Play by itself, moving each cup under the view's best multiplier before the "
                    "drop (implies --autoplay)"));
    app.add_flag("--person", o.person,
                 Tr("Play by itself as a person new to the game: slower, rougher aim, corrections "
                    "while the balls flow, no videos (implies --autoplay)"))
        ->excludes("--steer");
    app.add_flag("--no-offers", o.noOffers,
                 Tr("Play by itself without taking the extra-ball offers (implies --autoplay)"));
    CLI::Option* batch =
        app.add_option(
               "--batch", o.batchPath,
               Tr("Play the runs of FILE headless one after another, each as a lone run with "
                  "its own fresh game, one a line (TOP BOTTOM tap|steer|person "
                  "videos|no-videos SEED [LEVEL], LEVEL the level of its save, 1 when left "
                  "out), until its level's result or failure screen opens (or --seconds); "
                  "writes one JSON line a run"))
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
                   Say(Tr("Play every level with top view U (1-{0}) and bottom view L (1-{1}), "
                          "e.g. --views 7 3"),
                       SceneManager::kTopViews, SceneManager::kBottomViews))
        ->option_text("U L")
        ->excludes("--batch")
        ->expected(2)
        ->check(
            WholeNumber(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), false));
    app.add_option("--scene", o.scene, Tr("Start in the scene NAME under Scenes/ (default: Main)"))
        ->option_text("NAME")
        ->excludes("--batch")
        ->check(kSceneName);
    app.add_option(
           "--ads", o.adAdapter,
           Tr("Advertising through IronSource (the simulated mediation SDK) or Editor "
              "(every advertisement succeeds at once); default: AD_ADAPTER in the settings"))
        ->option_text("NAME")
        ->check(kAdAdapter);
    app.add_flag(
        "--debug-log", o.debugLog,
        Tr("Write the game's own debug lines to the log, and every log line to the terminal"));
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

// Columns a terminal gives the code point `c`: two for the wide scripts (CJK, kana, Hangul,
// full-width forms), one for the rest.
size_t Columns(char32_t c) {
    const bool wide = (c >= 0x1100 && c <= 0x115f) || (c >= 0x2e80 && c <= 0xa4cf) ||
                      (c >= 0xac00 && c <= 0xd7a3) || (c >= 0xf900 && c <= 0xfaff) ||
                      (c >= 0xfe30 && c <= 0xfe4f) || (c >= 0xff00 && c <= 0xff60) ||
                      (c >= 0xffe0 && c <= 0xffe6) || (c >= 0x20000 && c <= 0x3fffd);
    return wide ? 2 : 1;
}

// The pieces of a word a line may break between, with their widths in columns: the word whole,
// or, in the scripts written without spaces, after each wide letter (but never before the
// punctuation that closes a phrase, or after the one that opens it).
std::vector<std::pair<std::string, size_t>> Pieces(const std::string& word) {
    std::vector<std::pair<std::string, size_t>> pieces(1);
    static constexpr std::u32string_view kOpening = U"\uff08\u300c\u300e\u201c";
    bool lastWide = false, afterOpening = false;
    for (size_t i = 0; i < word.size();) {
        const auto [c, n] = eng::CodePointAt(word, i);
        const size_t width = Columns(c);
        static constexpr std::u32string_view kClosing = U"、。，．！？：；）」』ーっッ";
        if (lastWide && width == 2 && kClosing.find(c) == std::u32string_view::npos &&
            !afterOpening)
            pieces.emplace_back();
        pieces.back().first.append(word, i, n);
        pieces.back().second += width;
        lastWide = width == 2;
        afterOpening = kOpening.find(c) != std::u32string_view::npos;
        i += n;
    }
    return pieces;
}

// `text` as lines of at most kHelpWidth columns, the first starting at `column` (already
// written, padded to the indent) and the rest indented by `indent`.
void Wrap(std::ostringstream& out, const std::string& text, size_t indent, size_t column) {
    std::istringstream words(text);
    bool lineStart = true;
    for (std::string word; words >> word;) {
        bool joined = false;  // the piece continues the word before it, with no space
        for (const auto& [piece, width] : Pieces(word)) {
            const size_t gap = lineStart || joined ? 0 : 1;
            if (!lineStart && column + gap + width > kHelpWidth) {
                out << '\n' << std::string(indent, ' ');
                column = indent;
                lineStart = true;
            } else if (gap) {
                out << ' ';
                ++column;
            }
            out << piece;
            column += width;
            lineStart = false;
            joined = true;
        }
    }
    out << '\n';
}

// "-h,--help" as "-h, --help".
std::string Names(const CLI::Option& option) {
    std::string names = option.get_name(false, true);
    // The search resumes two characters on, past the inserted ", "; from `at` it would find the
    // same comma again without end.
    for (size_t at = names.find(','); at != std::string::npos; at = names.find(',', at + 2))
        names.replace(at, 1, ", ");
    return names;
}

// "--views needs 2 values (U L)": what an option with too few values lacks.
std::string Needs(const CLI::Option& option) {
    const int n = option.get_items_expected_min();
    if (n > 1)
        return Say(TrN("{0} needs {1} value ({2})", "{0} needs {1} values ({2})",
                       static_cast<unsigned long>(n)),
                   option.get_name(), n, option.get_option_text());
    return Say(Tr("{0} needs a value ({1})"), option.get_name(), option.get_option_text());
}

// One line, so whatever reads the program's errors line by line sees the name on each.
std::string UsageError(const std::string& message) {
    return "ballcascade: " + Say(Tr("{0}; see 'ballcascade --help'"), message) + "\n";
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
                return Say(Tr("unexpected argument \"{0}\" (the program takes only options)"),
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
        if (++given[option] > 1) return Say(Tr("{0} is given more than once"), option->get_name());
        const std::string needs = Needs(*option);
        if (eq != std::string::npos) {
            if (eq + 1 == arg.size()) return Say(Tr("{0}, not an empty one"), needs);
            continue;
        }
        for (int k = 1; k <= values; ++k) {
            if (i + k >= args.size()) return needs;
            const std::string& value = args[i + k];
            if (value.rfind("--", 0) == 0)
                return Say(Tr("{0}, not the option {1} (write {2}={3} to mean it)"), needs,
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
    std::cerr << "ballcascade: " << Say(Tr(what), errno ? std::strerror(errno) : Tr("write error"))
              << '\n';
    return false;
}

// What went wrong, in words: CLI11's own messages name types ("INT") and internal terms.
std::string Describe(const CLI::ParseError& e, CLI::App& app) {
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        const std::vector<std::string> extras = app.remaining();
        const std::string first = extras.empty() ? std::string() : extras.front();
        if (first.size() > 1 && first[0] == '-') {
            const std::string name = first.substr(0, first.find('='));
            return Say(Tr("unknown option {0}"), name);
        }
        return Say(Tr("unexpected argument \"{0}\" (options begin with --)"), first);
    }
    const std::string what = e.what();
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
        for (const CLI::Option* option : app.get_options())
            if (what.find(option->get_name()) != std::string::npos) return Needs(*option);
    }
    // CLI11 words these "--person excludes --steer"; the option names stay as they are.
    if (dynamic_cast<const CLI::ExcludesError*>(&e)) {
        if (const size_t at = what.find(" excludes "); at != std::string::npos)
            return Say(Tr("{0} can't be used together with {1}"), what.substr(0, at),
                       what.substr(at + 10));
    }
    return what;
}

}  // namespace

std::string CommandLine::HelpText() {
    CLI::App app;
    AppOptions o;
    bool version = false;
    Declare(app, o, version);
    std::ostringstream out;
    out << Say(Tr("Usage: {0}"), "ballcascade [OPTION]...") << '\n';
    Wrap(out, Tr(kSummary), 0, 0);
    out << '\n' << Tr("Options:") << '\n';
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
    out << '\n';
    Wrap(out, Tr("Script lines of --script FILE, SECONDS from the start (# begins a comment):"), 0,
         0);
    for (const ScriptLine& line : kScriptLines) {
        const std::string tag = std::string("  ") + line.syntax + "  ";
        out << tag << std::string(kScriptIndent - tag.size(), ' ');
        Wrap(out, Tr(line.meaning), kScriptIndent, kScriptIndent);
    }
    out << '\n';
    Wrap(out, Tr(kKeys), 0, 0);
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
        if (version)
            return Print(VersionText(), TrNoop("can't write the version: {0}")) ? 0 : kOutputError;

        if (!o.views.empty() && (o.views[0] < 1 || o.views[0] > SceneManager::kTopViews ||
                                 o.views[1] < 1 || o.views[1] > SceneManager::kBottomViews))
            throw CLI::ValidationError(
                "--views", Say(Tr("the top view is 1 to {0} and the bottom view 1 to {1}"),
                               SceneManager::kTopViews, SceneManager::kBottomViews));
    } catch (const CLI::CallForHelp&) {
        return Print(HelpText(), TrNoop("can't write the help: {0}")) ? 0 : kOutputError;
    } catch (const CLI::ParseError& e) {
        std::cerr << UsageError(Describe(e, app));
        return kUsageError;
    }
    if (o.steer || o.person || o.noOffers) o.autoplay = true;
    if (!o.batchPath.empty()) o.headless = true;
    return o;
}

}  // namespace QVBaseCore
