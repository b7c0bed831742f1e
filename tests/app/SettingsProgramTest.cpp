// The real program headless: the settings file, the save-file key check, what a player would
// hear (the trace's sound lines) and what the analytics services were told.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "fixtures/ProgramRun.h"
#include "fixtures/TestSupport.h"

namespace {

using bctest::Args;

// Each test starts the game through Run, which leaves the exit code and both output streams in the
// fixture's fields, and then checks those and the files under tmp. Runs within one test share
// dataDir, so a later run starts from the settings, preferences and save that the earlier one
// left. Trace reads the file named by TraceArgs, so it has to follow a run that was given those
// arguments.
struct SettingsProgramTest : ::testing::Test {
    bctest::TempDir tmp;
    std::string dataDir = tmp / "data";
    int exitCode = -1;
    std::string out, err;

    // Runs the game headless for `seconds` with `extra` arguments; `env` entries ("NAME=value")
    // are added to its environment.
    void Run(const Args& extra, double seconds = 0.5, const std::vector<std::string>& env = {}) {
        const bctest::ProgramResult r =
            bctest::RunProgram(bctest::Cat({"--headless", "--autoplay", "--seed", "7", "--seconds",
                                            std::to_string(seconds), "--data-dir", dataDir},
                                           extra),
                               {.env = env});
        exitCode = r.exitCode;
        out = r.out;
        err = r.err;
    }
    // A line that isn't JSON makes parse throw, which fails the test. A line without "kind" yields
    // null, matches nothing and is skipped.
    std::vector<nlohmann::json> Trace(const std::string& kind) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(bctest::ReadFile(tmp / "trace.jsonl"));
        for (std::string l; std::getline(in, l);) {
            auto j = nlohmann::json::parse(l);
            if (j["kind"] == kind) lines.push_back(j);
        }
        return lines;
    }
    Args TraceArgs() { return {"--trace", tmp / "trace.jsonl"}; }
};

TEST_F(SettingsProgramTest, AWrongLengthSaveKeyStopsTheStartAndTheEnvironmentOverridesTheFile) {
    const std::string settings = tmp / "settings.json";
    bctest::WriteFile(settings, R"({"key": "tooshort"})");
    Run({"--settings", settings});
    EXPECT_EQ(exitCode, 2);
    // The count in the message is the key's own length: "tooshort" has 8 bytes.
    EXPECT_NE(err.find("the save-file key (\"key\" in " + settings +
                       ") must be 16, 24 or 32 bytes long, not 8; not starting"),
              std::string::npos)
        << err;
    // The message may give the key's length but must not print the key itself.
    EXPECT_EQ(err.find("tooshort"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dataDir + "/Userinfo.txt"));

    // The settings file still holds the 8-byte key, so a normal exit shows that the 16-byte value
    // from the environment won.
    Run({"--settings", settings}, 0.5, {"BALLCASCADE_SAVE_KEY=0123456789abcdef"});
    EXPECT_EQ(exitCode, 0) << err;
    // Ten bytes, and no settings file named: the refusal has to name the variable as the source of
    // the bad key.
    Run({}, 0.5, {"BALLCASCADE_SAVE_KEY=0123456789"});
    EXPECT_EQ(exitCode, 2);
    EXPECT_NE(err.find("BALLCASCADE_SAVE_KEY must be"), std::string::npos) << err;
}

// The refusal speaks the player's language, with the file and the length where the catalogue
// puts them.
TEST_F(SettingsProgramTest, AWrongLengthSaveKeyIsRefusedInThePlayersLanguage) {
    const std::string settings = tmp / "settings.json";
    bctest::WriteFile(settings, R"({"key": "tooshort"})");
    const struct {
        const char* lang;
        std::string line;
    } cases[] = {
        {"de_DE.UTF-8",
         "ballcascade: der Schlüssel des Spielstands (\"key\" in " + settings +
             ") muss 16, 24 oder 32 Byte lang sein, nicht 8; das Spiel startet nicht\n"},
        {"ja_JP.UTF-8",
         "ballcascade: セーブファイルのキー（" + settings +
             " の \"key\"）は 16、24、32 バイトのどれかにしてください（今は 8）。起動しません\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        // The first three variables take precedence over LANG, so they are emptied; otherwise the
        // locale of the machine running the test could choose the language.
        Run({"--settings", settings}, 0.5,
            {"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", std::string("LANG=") + c.lang});
        EXPECT_EQ(exitCode, 2);
        // The whole stream is compared, so any extra warning on it fails the test too.
        EXPECT_EQ(err, c.line);
    }
}

TEST_F(SettingsProgramTest, TheFileIsCreatedOnceAndABrokenOneIsReportedAndKept) {
    Run({});
    ASSERT_EQ(exitCode, 0) << err;
    const std::string made = bctest::ReadFile(dataDir + "/settings.json");
    EXPECT_NE(made.find("\"FLURRY_API_KEY\": \"QW5ZN0QBV7GI2NNI7EJB\""), std::string::npos);

    // The trailing comma and the missing brace make this invalid JSON.
    const std::string broken = "{\"FLURRY_API_KEY\": \"QW5ZN0QBV7GI2NNI7EJB\",";
    bctest::WriteFile(dataDir + "/settings.json", broken);
    Run({});
    // Unlike a key of the wrong length, an unreadable settings file doesn't stop the start.
    EXPECT_EQ(exitCode, 0) << err;
    EXPECT_NE(err.find("settings.json is not valid JSON"), std::string::npos) << err;
    EXPECT_EQ(bctest::ReadFile(dataDir + "/settings.json"), broken);
}

TEST_F(SettingsProgramTest, APlayedLevelMakesItsSoundsAndTheSoundSwitchHoldsAcrossARestart) {
    Run(TraceArgs(), 40);
    ASSERT_EQ(exitCode, 0) << err;
    std::set<std::string> heard;
    for (const auto& s : Trace("sound")) {
        heard.insert(s["name"].get<std::string>());
        EXPECT_EQ(s["volume"], 1.0);
    }
    // An exact set: a missing sound fails, and so does an unexpected one, while repeats count
    // once.
    EXPECT_EQ(heard, (std::set<std::string>{"drop", "finish1", "finish2", "split", "star"}));

    // Sound switched off (as the settings screen stores it): the next run plays silently.
    bctest::WriteFile(dataDir + "/prefs.json", R"({"Key_Sound": 0})");
    Run(TraceArgs(), 8);
    const auto sounds = Trace("sound");
    // With no sound lines the loop below would pass without checking anything; muted sounds are
    // still traced, at volume 0. The first run's lines, at 1.0, must be gone from the trace by
    // now.
    EXPECT_FALSE(sounds.empty());
    for (const auto& s : sounds) EXPECT_EQ(s["volume"], 0.0);
}

TEST_F(SettingsProgramTest, AnalyticsStartAndTheKeyGoesNowhereButTheSettings) {
    Run(bctest::Cat(TraceArgs(), {"--debug-log"}), 2);
    ASSERT_EQ(exitCode, 0) << err;
    const std::string app = bctest::ReadFile(dataDir + "/analytics/appevents.jsonl");
    EXPECT_NE(app.find("\"type\":\"activate\""), std::string::npos) << app;
    const std::string key = "QW5ZN0QBV7GI2NNI7EJB";
    // The walk starts at tmp, so it covers the trace as well as the data directory. Files named
    // settings.json are skipped because the key belongs there.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tmp.path())) {
        if (!entry.is_regular_file() || entry.path().filename() == "settings.json") continue;
        EXPECT_EQ(bctest::ReadFile(entry.path().string()).find(key), std::string::npos)
            << entry.path();
    }
    EXPECT_EQ(out.find(key), std::string::npos);
    EXPECT_EQ(err.find(key), std::string::npos);
}

}  // namespace
