/*
 * Runs the real parser on lists of words and checks what comes back: either the filled options or
 * the exit code to stop with, together with the text printed on the way. The parsing tests go
 * through one helper that supplies the program's name and captures both output streams. Messages
 * are mostly compared by their beginning or a fragment, which fixes the wording of those parts.
 * One test switches the language for the whole process and sets it back, because the others
 * compare English text. The last test parses nothing: it holds the manual's list of exit codes
 * against the constants.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <sstream>
#include <tuple>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/platform/Application.h"
#include "engine/platform/Language.h"
#include "fixtures/TestSupport.h"

namespace {

using QVBaseCore::AppOptions;
using QVBaseCore::CommandLine;

// The list is taken by value because the parser gets writable pointers into these very strings. A
// null `errors` or `output` means the caller doesn't care about that stream; the text is still
// captured, which keeps it out of the test log.
std::variant<AppOptions, int> ParseArgs(std::vector<std::string> args,
                                        std::string* errors = nullptr,
                                        std::string* output = nullptr) {
    // The name has to go in before the pointers are collected: inserting later could move the
    // strings and leave argv pointing at freed memory.
    args.insert(args.begin(), "ballcascade");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    auto r = CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
    // Both captures must be ended on every call, since GoogleTest allows one capture per stream at
    // a time and the next call starts new ones.
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    if (errors) *errors = err;
    if (output) *output = out;
    return r;
}

TEST(CommandLineTest, ReadsEveryFlag) {
    bctest::TempDir dir;
    // The script must exist before parsing, as a path to a missing file is a usage error. The
    // trace and screenshot files need not exist, only their folder.
    bctest::WriteFile(dir / "s.txt", "1 quit\n");
    auto r = ParseArgs({"--headless",
                        "--frames",
                        "120",
                        "--seconds",
                        "2.5",
                        "--data-dir",
                        dir.path(),
                        "--seed",
                        "42",
                        "--trace",
                        dir / "t.jsonl",
                        "--screenshot",
                        dir / "shot.png",
                        "--screenshot-every",
                        "0.5",
                        "--script",
                        dir / "s.txt",
                        "--debug-log",
                        "--views",
                        "15",
                        "11",
                        "--scene",
                        "Rain_2-b"});
    // An assertion rather than an expectation: std::get on the wrong alternative throws, so the
    // test has to stop here if an exit code came back.
    ASSERT_TRUE(std::holds_alternative<AppOptions>(r));
    const AppOptions& o = std::get<AppOptions>(r);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.dataDir, dir.path());
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.tracePath, dir / "t.jsonl");
    EXPECT_EQ(o.screenshotPath, dir / "shot.png");
    EXPECT_DOUBLE_EQ(o.screenshotEvery, 0.5);
    EXPECT_EQ(o.scriptPath, dir / "s.txt");
    EXPECT_TRUE(o.debugLog);
    EXPECT_EQ(o.views, (std::vector<int>{15, 11}));
    EXPECT_EQ(o.scene, "Rain_2-b");

    // The defaults can be told from anything typed: negative frames or seconds are refused on the
    // command line, and the seed is an empty optional because 0 is a seed one may ask for.
    auto d = ParseArgs({});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(d));
    const AppOptions& def = std::get<AppOptions>(d);
    EXPECT_FALSE(def.headless);
    EXPECT_EQ(def.frames, -1);
    EXPECT_LT(def.seconds, 0);
    EXPECT_FALSE(def.seed);
    EXPECT_FALSE(def.debugLog);
    EXPECT_TRUE(def.views.empty());
    EXPECT_TRUE(def.scene.empty());
}

// Each row gives the words and then the expected autoplay, steer and person. Steering and the
// person mode both switch autoplay on without switching each other on, and so does --no-offers
// below; asking for --steer and --person together is refused.
TEST(CommandLineTest, SteeringImpliesPlayingByItself) {
    for (const auto& [args, autoplay, steer, person] :
         std::vector<std::tuple<std::vector<std::string>, bool, bool, bool>>{
             {{}, false, false, false},
             {{"--autoplay"}, true, false, false},
             {{"--steer"}, true, true, false},
             {{"--person"}, true, false, true}}) {
        auto r = ParseArgs(args);
        ASSERT_TRUE(std::holds_alternative<AppOptions>(r));
        EXPECT_EQ(std::get<AppOptions>(r).autoplay, autoplay) << args.size();
        EXPECT_EQ(std::get<AppOptions>(r).steer, steer) << args.size();
        EXPECT_EQ(std::get<AppOptions>(r).person, person) << args.size();
    }
    const auto plain = ParseArgs({"--no-offers"});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(plain));
    EXPECT_TRUE(std::get<AppOptions>(plain).autoplay);
    EXPECT_TRUE(std::get<AppOptions>(plain).noOffers);
    const auto both = ParseArgs({"--steer", "--person"});
    ASSERT_TRUE(std::holds_alternative<int>(both));
    EXPECT_NE(std::get<int>(both), 0);
}

// The option has three states, so it is an optional: true and false are explicit requests, and an
// empty value means neither flag was given. A plain bool could not tell --windowed from silence.
TEST(CommandLineTest, FullScreenOrWindowedOverridesTheKeptWindowNeitherLeavesIt) {
    const std::pair<std::vector<std::string>, std::optional<bool>> cases[] = {
        {{}, std::nullopt}, {{"--fullscreen"}, true}, {{"--windowed"}, false}};
    for (const auto& [args, fullscreen] : cases) {
        auto r = ParseArgs(args);
        ASSERT_TRUE(std::holds_alternative<AppOptions>(r)) << args.size();
        EXPECT_EQ(std::get<AppOptions>(r).fullscreen, fullscreen) << args.size();
    }
    const auto both = ParseArgs({"--fullscreen", "--windowed"});
    ASSERT_TRUE(std::holds_alternative<int>(both));
    EXPECT_EQ(std::get<int>(both), CommandLine::kUsageError);
}

TEST(CommandLineTest, HelpAndVersionStopWithZeroUsageErrorsWithTwo) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"--help"}, {"--version"}}) {
        auto r = ParseArgs(args);
        ASSERT_TRUE(std::holds_alternative<int>(r)) << args[0];
        EXPECT_EQ(std::get<int>(r), 0) << args[0];
    }
    // The --views rows probe just past the limits: 16 is refused for the first number and 12 for
    // the second, while the pair 15 and 11 is accepted in ReadsEveryFlag. 0 is refused for the
    // first number, and so are names such as U1 in place of numbers.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames", "-1"},
        {"--frames", "many"},
        {"--seconds", "-2"},
        {"--screenshot-every", "0"},
        {"--script", "/no/such/script"},
        {"--seed", "-5"},
        {"--unknown"},
        {"stray"},
        {"--data-dir"},
        {"--seconds", "nan"},
        {"--screenshot-every", "nan", "--screenshot", "x.png"},
        {"--screenshot-every", "1"},  // nothing to number
        {"--views", "3"},
        {"--views", "0", "1"},
        {"--views", "16", "1"},
        {"--views", "1", "12"},
        {"--views", "U1", "L1"},
        {"--levels", "0"},
        {"--data-dir="},
        {"--settings="},
        {"--ads", "Other"},
    };
    for (const auto& args : bad) {
        std::string errors;
        auto r = ParseArgs(args, &errors);
        ASSERT_TRUE(std::holds_alternative<int>(r)) << args[0];
        EXPECT_EQ(std::get<int>(r), CommandLine::kUsageError) << args[0];
        // rfind with position 0 can match only at the very start, so this is a "begins with"
        // check; finding the name further on would give npos and fail.
        EXPECT_EQ(errors.rfind("ballcascade: ", 0), 0u) << errors;
    }
}

// The messages name the option and the fault in words: no exit code of the parser's own, no
// type names, no limits of a double.
TEST(CommandLineTest, UsageErrorsArePlainWords) {
    // Each text is the beginning of the expected line. Those that end in "; see" also fix where
    // the explanation stops, so nothing may slip in between it and the pointer to the help. The
    // seed 4294967296 is one more than 32 unsigned bits can hold, the smallest value that is too
    // large.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--bogus"}, "ballcascade: unknown option --bogus; see"},
        {{"--bogus=1"}, "ballcascade: unknown option --bogus; see"},
        {{"stray"}, "ballcascade: unexpected argument \"stray\""},
        {{"--frames", "-3"}, "ballcascade: --frames: \"-3\" must be 0 or more; see"},
        {{"--seed", "abc"}, "ballcascade: --seed: \"abc\" is not a whole number; see"},
        {{"--seed", "4294967296"},
         "ballcascade: --seed: \"4294967296\" must be from 0 to 4294967295"},
        {{"--views", "1"}, "ballcascade: --views needs 2 values (U L); see"},
        {{"--levels", "0"}, "ballcascade: --levels: \"0\" must be 1 or more; see"},
        {{"--data-dir="}, "ballcascade: --data-dir needs a value (DIR), not an empty one; see"},
        {{"--data-dir"}, "ballcascade: --data-dir needs a value (DIR); see"},
        {{"--script", "/no/such/script"},
         "ballcascade: --script: there is no file /no/such/script"},
    };
    for (const auto& [args, message] : cases) {
        std::string errors;
        auto r = ParseArgs(args, &errors);
        ASSERT_TRUE(std::holds_alternative<int>(r)) << message;
        EXPECT_EQ(std::get<int>(r), CommandLine::kUsageError) << message;
        EXPECT_EQ(errors.rfind(message, 0), 0u) << errors;
        EXPECT_NE(errors.find("--help"), std::string::npos) << errors;
        // One line: whatever reads errors line by line finds the program's name on it.
        EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
        // The search is case-sensitive, so it catches the capitalised type labels and lets
        // ordinary words such as "unexpected" pass.
        for (const char* word : {"INT", "TEXT", "FLOAT", "UINT", "Run with"})
            EXPECT_EQ(errors.find(word), std::string::npos) << word << " in " << errors;
    }
}

// Line length is counted in bytes here, which equals columns as long as the English text is plain
// ASCII. Translated help needs Columns instead, where bytes and columns differ.
TEST(CommandLineTest, HelpFitsEightyColumnsWithoutTypeLabels) {
    std::string help;
    ASSERT_EQ(std::get<int>(ParseArgs({"--help"}, nullptr, &help)), 0);
    EXPECT_EQ(help, CommandLine::HelpText());
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    for (const char* label : {"TEXT", "INT", "FLOAT", "Needs:", "Excludes:", ">= 0", "> 0"})
        EXPECT_EQ(help.find(label), std::string::npos) << label;
    for (const char* listed : {"--data-dir DIR", "--views U L", "key NAME", "focus lost|gained",
                               "--debug-log", "-h, --help", "--version"})
        EXPECT_NE(help.find(listed), std::string::npos) << listed;

    std::string version;
    ASSERT_EQ(std::get<int>(ParseArgs({"--version"}, nullptr, &version)), 0);
    // The newline is part of the expected beginning, so the first line must hold the name and the
    // version and nothing more.
    EXPECT_EQ(version.rfind("ballcascade " + eng::Application::version() + "\n", 0), 0u) << version;
    EXPECT_NE(version.find("MIT"), std::string::npos) << version;
}

// Columns a terminal gives a UTF-8 line (the C library's widths: two for CJK).
int Columns(const std::string& line) {
    // Copied into a string at once, because the next setlocale call may overwrite the text the
    // returned pointer refers to.
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C.UTF-8");
    // A UTF-8 line never has more characters than bytes, so its byte count plus one for the
    // terminator is always enough room.
    std::wstring wide(line.size() + 1, L'\0');
    const size_t n = std::mbstowcs(wide.data(), line.c_str(), wide.size());
    // Returns -1 both when the bytes can't be converted and when wcswidth meets an unprintable
    // character; callers must check for it, as -1 would pass a plain "at most 80". For example,
    // "é" is two bytes and one column, a CJK character three bytes and two columns.
    const int columns = n == static_cast<size_t>(-1) ? -1 : wcswidth(wide.c_str(), n);
    // The locale belongs to the whole process, so the earlier one is put back before returning.
    std::setlocale(LC_CTYPE, before.c_str());
    return columns;
}

// In every language: the help keeps to 80 columns (the scripts without spaces break between
// letters) and names the options as they are; an error stays one line the program's name
// begins.
TEST(CommandLineTest, HelpAndErrorsInEveryLanguage) {
    // Taken before any language is chosen, as the text that each translation must differ from.
    std::string english;
    ParseArgs({"--help"}, nullptr, &english);
    for (const char* code : {"de", "fr", "es", "pt_BR", "ru", "ja", "zh_CN"}) {
        SCOPED_TRACE(code);
        ASSERT_EQ(eng::Language::Use({code}), code);
        std::string help, errors;
        ParseArgs({"--help"}, nullptr, &help);
        EXPECT_NE(help, english);
        std::istringstream lines(help);
        for (std::string line; std::getline(lines, line);) {
            const int columns = Columns(line);
            EXPECT_GE(columns, 0) << line;
            EXPECT_LE(columns, 80) << line;
        }
        for (const char* listed :
             {"--data-dir DIR", "--views U L", "SECONDS key NAME", "-h, --help", "--autoplay"})
            EXPECT_NE(help.find(listed), std::string::npos) << listed;
        ParseArgs({"--frames", "x"}, &errors);
        EXPECT_EQ(errors.rfind("ballcascade: --frames", 0), 0u) << errors;
        // The English phrase must be gone, which shows that the explanation is translated too,
        // while the program's name and the option before it stay as they are.
        EXPECT_EQ(errors.find("is not a whole number"), std::string::npos) << errors;
        // The first newline must be the last character. With empty text both sides would be npos
        // and agree, so it is the check on the beginning of the line that catches a missing
        // message.
        EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
    }
    // The language chosen in the loop lasts beyond each ParseArgs call, so it is set again with an
    // empty list before other tests compare English messages.
    eng::Language::Use({});
}

// A usage error says what is wrong with the value in words.
TEST(CommandLineTest, ValueErrorsSayWhatIsWrong) {
    bctest::TempDir dir;
    // In a folder that exists, so that in the --screenshot-every cases the interval is the only
    // thing wrong.
    const std::string shot = dir / "shot.png";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // "nan" and "inf" are words that C's number parsing accepts, yet they must be refused as no
    // number. A scene is a bare name: paths and the empty string are turned down, whereas
    // "Rain_2-b" is accepted in ReadsEveryFlag.
    const Case cases[] = {
        {{"--seconds", "nan"}, "--seconds: \"nan\" is not a number"},
        {{"--seconds", "inf"}, "--seconds: \"inf\" is not a number"},
        {{"--seconds", "-2"}, "--seconds: \"-2\" must be 0 or more"},
        {{"--screenshot", shot, "--screenshot-every", "0"},
         "--screenshot-every: \"0\" must be above 0"},
        {{"--screenshot", shot, "--screenshot-every", "nan"},
         "--screenshot-every: \"nan\" is not a number"},
        {{"--screenshot-every", "1"}, "--screenshot-every requires --screenshot"},
        {{"--frames", "-1"}, "--frames: \"-1\" must be 0 or more"},
        {{"--frames", "2.5"}, "--frames: \"2.5\" is not a whole number"},
        {{"--trace", dir / "no/such/t.jsonl"}, "--trace: the folder " + dir / "no/such"},
        {{"--screenshot", dir / "missing/s.png"}, "--screenshot: the folder " + dir / "missing"},
        {{"--scene", "../Main"}, "--scene: \"../Main\" is not a scene name"},
        {{"--scene", "/etc/passwd"}, "--scene: \"/etc/passwd\" is not a scene name"},
        {{"--scene", ""}, "--scene: \"\" is not a scene name"},
    };
    for (const Case& c : cases) {
        std::string errors;
        auto r = ParseArgs(c.args, &errors);
        ASSERT_TRUE(std::holds_alternative<int>(r)) << c.message;
        EXPECT_NE(std::get<int>(r), 0) << c.message;
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        // These are the leading digits of the largest double, which would show up if a range check
        // printed its upper limit.
        EXPECT_EQ(errors.find("1797693"), std::string::npos) << errors;
    }
    // Zero seconds is a valid (empty) run; files may go in the working folder.
    EXPECT_TRUE(std::holds_alternative<AppOptions>(ParseArgs({"--seconds", "0", "--trace", "t"})));
}

// A value is the word after its option, never the next option; an empty one, a repeated
// option and a number past the type's limit are refused in words. Nothing is taken as a file
// or folder name that looks like an option.
TEST(CommandLineTest, AValueNeverSwallowsTheNextOption) {
    // Repeating an option is refused even when both values agree, as with the two seeds of 1.
    // 2147483648 is one past the largest 32-bit signed number, and the twenty nines exceed the
    // 64-bit limit named in the message. After a lone "--", even --headless counts as a stray
    // argument.
    const std::pair<std::vector<std::string>, std::string> refused[] = {
        {{"--data-dir=", "--headless"}, "--data-dir needs a value (DIR), not an empty one"},
        {{"--data-dir", "--headless"},
         "--data-dir needs a value (DIR), not the option --headless (write "
         "--data-dir=--headless to mean it)"},
        {{"--trace", "--autoplay"}, "--trace needs a value (FILE), not the option --autoplay"},
        {{"--screenshot", "--autoplay"}, "--screenshot needs a value (FILE), not the option"},
        {{"--settings=", "--autoplay"}, "--settings needs a value (FILE), not an empty one"},
        {{"--record", "--seed=3"}, "--record needs a value (FILE), not the option --seed (write"},
        {{"--views", "3", "--headless"}, "--views needs 2 values (U L), not the option --headless"},
        {{"--trace="}, "--trace needs a value (FILE), not an empty one"},
        {{"--seed", "1", "--seed", "2"}, "--seed is given more than once"},
        {{"--seed=1", "--seed", "1"}, "--seed is given more than once"},
        {{"--levels", "2147483648"}, "--levels: \"2147483648\" must be from 1 to 2147483647"},
        {{"--frames", "99999999999999999999"},
         "--frames: \"99999999999999999999\" must be from 0 to 9223372036854775807"},
        {{"--", "--headless"}, "unexpected argument \"--headless\""},
    };
    for (const auto& [args, message] : refused) {
        std::string errors;
        auto r = ParseArgs(args, &errors);
        ASSERT_TRUE(std::holds_alternative<int>(r)) << message;
        EXPECT_EQ(std::get<int>(r), CommandLine::kUsageError) << message;
        EXPECT_EQ(errors.rfind("ballcascade: " + message, 0), 0u) << errors;
        EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
    }
    // With "=", a name that begins with -- is meant; "--" alone ends the options.
    // A flag may be said twice.
    auto meant =
        ParseArgs({"--trace=--autoplay", "--data-dir=--x", "--headless", "--headless", "--"});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(meant));
    EXPECT_EQ(std::get<AppOptions>(meant).tracePath, "--autoplay");
    EXPECT_EQ(std::get<AppOptions>(meant).dataDir, "--x");
    EXPECT_TRUE(std::get<AppOptions>(meant).headless);
    // The word --autoplay was used up as the trace file's name, so it must not switch the option
    // on as well.
    EXPECT_FALSE(std::get<AppOptions>(meant).autoplay);
}

// The manual's EXIT STATUS (packaging/ballcascade.h2m, which help2man adds to --help) has an
// entry for every code the program ends with.
TEST(CommandLineTest, TheManualListsEveryExitCode) {
    const std::string manual =
        bctest::ReadFile(std::string(BC_TEST_FIXTURES) + "/../../packaging/ballcascade.h2m");
    const size_t from = manual.find("[EXIT STATUS]");
    ASSERT_NE(from, std::string::npos);
    // Cuts out one section, from its heading to the next line that starts with a bracket. The
    // search begins one character on to get past the heading's own start; if no section follows,
    // substr stops at the end of the text.
    const std::string status = manual.substr(from, manual.find("\n[", from + 1) - from);
    using QVBaseCore::GameApp;
    // The newline after the number makes the match exact: an entry for 10 would not pass for 1. A
    // new exit code has to be added to this list by hand to be checked.
    for (const int code : {0, CommandLine::kOutputError, CommandLine::kUsageError,
                           GameApp::kCannotStart, GameApp::kDataDirInUse, GameApp::kNoDataDir})
        EXPECT_NE(status.find(".B " + std::to_string(code) + "\n"), std::string::npos) << code;
}

}  // namespace
