// Runs the real program headless, the way players' machines and the balance tools run it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/GameIdentity.h"
#include "data/EncryptManager.h"
#include "engine/platform/Application.h"
#include "fixtures/ProgramRun.h"
#include "fixtures/TestSupport.h"

namespace {

using bctest::Args;
using bctest::Cat;
using bctest::ProgramResult;
using bctest::RunProgram;

// Starts the game as a separate process without a window and judges each run by what it leaves
// behind: exit code, printed text, save file, log and trace. The fixture supplies a temporary
// folder, a script file of timed input and a common argument list; a test puts the files it needs
// in place, starts the program and checks the results. Runs go through RunProgram, which hands
// back the finished result, except in the signal test, which holds the process itself so that it
// can act while the game plays. The fixture doesn't make the data directory, so its absence
// afterwards shows that a run was refused early.
struct GameProgramTest : ::testing::Test {
    bctest::TempDir tmp;
    std::string dataDir = tmp / "data";
    // Each call overwrites the same script.txt, so a test has one script at a time and must finish
    // a run before preparing the next.
    std::string Script(const std::string& text) {
        const std::string path = tmp / "script.txt";
        bctest::WriteFile(path, text);
        return path;
    }
    // The fixed seed keeps runs repeatable; `extra` goes last, after the script.
    Args HeadlessArgs(const std::string& script, const Args& extra = {}) {
        return Cat({"--headless", "--seed", "7", "--data-dir", dataDir, "--script", script}, extra);
    }
    // Compared with the save as exact text, so the order of the fields and the lack of spaces
    // matter. The version comes from the game's identity, so a new release doesn't break the
    // tests.
    static std::string NewRecord() {
        return R"({"currentLevel":1,"totalScore":0,"currentVersion":")" +
               QVBaseCore::GameIdentity::Get().version + R"(","bestScore":0,"mRank":20000})";
    }
    // Matches ".tmp" anywhere in the name, since a temporary may carry a suffix after it, as in
    // Userinfo.txt.tmp.Ab12Cd. Throws if `dir` doesn't exist, so call it after a run that made the
    // folder.
    std::vector<std::string> TempFilesIn(const std::string& dir) {
        std::vector<std::string> temps;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().find(".tmp") != std::string::npos)
                temps.push_back(e.path().filename().string());
        return temps;
    }
};

TEST_F(GameProgramTest, LosingFocusLeavesTheExactSaveFile) {
    const ProgramResult r = RunProgram(HeadlessArgs(Script("0.5 focus lost\n1 quit\n")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(bctest::ReadFile(dataDir + "/Userinfo.txt"), NewRecord());
    EXPECT_TRUE(TempFilesIn(dataDir).empty());
    // The quit stands on the script's second line, and the report names that line as the reason
    // the run ended.
    EXPECT_NE(r.out.find("the script quit (line 2)"), std::string::npos) << r.out;
}

TEST_F(GameProgramTest, AnEarlierSaveIsReadAndWrittenBackAsPlainJson) {
    // The old version and the odd rank are there to be kept: the file must come back identical, so
    // a save that put in the current version or reset a field would fail.
    const std::string record =
        R"({"currentLevel":9,"totalScore":812,"currentVersion":"0.0.5","bestScore":120,)"
        R"("mRank":19962})";
    struct Case {
        const char* what;
        std::string fileText;
    };
    for (const Case& c :
         {Case{"plain", record}, Case{"ciphered", QVBaseCore::EncryptManager::Encrypt(record)}}) {
        bctest::WriteFile(dataDir + "/Userinfo.txt", c.fileText);
        // Losing focus forces a save even though nothing was played. Both cases expect the plain
        // record, so a ciphered save is converted by its first write.
        const ProgramResult r =
            RunProgram(HeadlessArgs(Script("0.2 focus lost\n0.3 focus gained\n0.4 quit\n")));
        ASSERT_EQ(r.exitCode, 0) << c.what << r.err;
        EXPECT_EQ(bctest::ReadFile(dataDir + "/Userinfo.txt"), record) << c.what;
    }
}

TEST_F(GameProgramTest, AMalformedScriptStopsTheProgramBeforeItStarts) {
    struct Case {
        std::string script;
        std::string expected;
    };
    const Case cases[] = {
        {"0.5 focus lost\nbad\n", "line 2"}, {"# a comment\n\n0.5 tap 10 10\n", "line 3"},
        {"0.5 down 10\n", "line 1"},         {"-1 quit\n", "line 1"},
        {"1 quit now\n", "line 1"},
    };
    for (const Case& c : cases) {
        const ProgramResult r = RunProgram(HeadlessArgs(Script(c.script)));
        EXPECT_NE(r.exitCode, 0) << c.script;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.script << "\n" << r.err;
        // Nothing ran: no data directory, so no save file either.
        EXPECT_FALSE(std::filesystem::exists(dataDir)) << c.script;
    }
}

TEST_F(GameProgramTest, UsageErrorsExitNonZeroWithoutRunning) {
    for (const Args& args : {Args{"--frames", "-3"}, Args{"--no-such-flag"},
                             Args{"--script", "/nonexistent/x"}, Args{"--seconds", "abc"}}) {
        const ProgramResult r = RunProgram(Cat(args, {"--headless", "--data-dir", dataDir}));
        EXPECT_NE(r.exitCode, 0) << args[0];
        EXPECT_FALSE(r.err.empty()) << args[0];
        EXPECT_FALSE(std::filesystem::exists(dataDir)) << args[0];
    }
    const ProgramResult v = RunProgram({"--version"});
    EXPECT_EQ(v.exitCode, 0);
    EXPECT_NE(v.out.find(QVBaseCore::GameIdentity::Get().version), std::string::npos) << v.out;
}

TEST_F(GameProgramTest, TraceRecordsTheConfigurationLoadAndEverySave) {
    const std::string trace = tmp / "trace.jsonl";
    const ProgramResult r =
        RunProgram(HeadlessArgs(Script("0.5 focus lost\n1 quit\n"), {"--trace", trace}));
    ASSERT_EQ(r.exitCode, 0) << r.err;

    std::vector<nlohmann::json> loads, saves;
    std::istringstream lines(bctest::ReadFile(trace));
    // Starts below zero so that a first event in frame 0 passes. Events may share a frame, so the
    // order check allows equal numbers but no step back.
    long long lastFrame = -1;
    for (std::string line; std::getline(lines, line);) {
        // A line that isn't whole JSON makes parse throw, which fails the test.
        const nlohmann::json j = nlohmann::json::parse(line);
        ASSERT_TRUE(j["frame"].is_number_integer()) << line;
        ASSERT_TRUE(j["time"].is_number()) << line;
        ASSERT_TRUE(j["kind"].is_string()) << line;
        EXPECT_GE(j["frame"].get<long long>(), lastFrame) << line;
        lastFrame = j["frame"].get<long long>();
        if (j["kind"] == "load") loads.push_back(j);
        if (j["kind"] == "save") saves.push_back(j);
    }
    ASSERT_FALSE(loads.empty());
    const auto config = std::find_if(loads.begin(), loads.end(),
                                     [](const nlohmann::json& j) { return j["key"] == 1000; });
    ASSERT_NE(config, loads.end());
    EXPECT_EQ((*config)["path"], "configs/Config");
    EXPECT_EQ((*config)["ok"], true);

    // One save for the scripted loss of focus, half a second in, and one as the run ends.
    ASSERT_EQ(saves.size(), 2u);
    // Headless frames last 1/60 s, about 0.0167 s, so the tolerance of 0.0001 s on the first
    // save's time catches a command applied even one frame off.
    for (const auto& s : saves) EXPECT_EQ(s["path"], dataDir + "/Userinfo.txt");
    // Applied in the first frame whose time reaches it, not the frame before.
    EXPECT_NEAR(saves[0]["time"].get<double>(), 0.5, 1e-4);
    EXPECT_GT(saves[1]["frame"].get<long long>(), saves[0]["frame"].get<long long>());
}

// A stopped run ends the usual way: progress saved, then an exit code that names the signal.
TEST_F(GameProgramTest, SigtermSigintAndSighupSaveBeforeTheProgramExits) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        std::filesystem::remove_all(dataDir);
        const std::string trace = tmp / "trace.jsonl";
        // A trace left from the previous signal already holds the text awaited below; the signal
        // would then be sent before the new game had started its levels.
        std::filesystem::remove(trace);
        // A run far longer than the test that can't finish a level before the signal lands
        // (an automatic player plays a dozen levels in a third of a second): no input, so the
        // first view waits for its tap and only the signal ends the run.
        bctest::Program game({"--headless", "--script", Script("# no input\n"), "--seconds",
                              "1000000", "--data-dir", dataDir, "--trace", trace});
        // Wait until the game is running its levels.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The wait gives up after 60 s and sends the signal anyway, so a game that never gets this
        // far can't hang the loop.
        while (bctest::ReadFile(trace).find("OnTopViewShow") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        game.Signal(signal);
        const ProgramResult r = game.Wait();
        // A process killed outright reports the signal here; zero means that it caught the signal
        // and exited by itself. The exit code follows the shell's custom: SIGTERM is 15, so 143;
        // SIGINT gives 130 and SIGHUP 129.
        ASSERT_EQ(r.signal, 0) << "killed by signal " << r.signal << r.err;
        EXPECT_EQ(r.exitCode, 128 + signal);
        EXPECT_EQ(bctest::ReadFile(dataDir + "/Userinfo.txt"), NewRecord()) << signal;
        const std::string name = signal == SIGTERM  ? "SIGTERM"
                                 : signal == SIGINT ? "SIGINT"
                                                    : "SIGHUP";
        EXPECT_NE(r.out.find("stopped by " + name), std::string::npos) << r.out;
    }
}

TEST_F(GameProgramTest, ASaveUnderAnotherKeyIsLeftAloneAndTheReportSaysSo) {
    const std::string save = dataDir + "/Userinfo.txt";
    // The key is a valid 16 bytes, just not the one the game uses, so this tests deciphering and
    // not the check on key length.
    const std::string theirs =
        QVBaseCore::EncryptManager::Encrypt(R"({"currentLevel":9})", "0123456789abcdef");
    bctest::WriteFile(save, theirs);
    const ProgramResult r = RunProgram(HeadlessArgs(Script("0.3 focus lost\n0.5 quit\n")));
    // The run's progress went nowhere: a failed run, as on a full disk.
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("ballcascade: progress was not saved: " + save), std::string::npos)
        << r.err;
    EXPECT_EQ(bctest::ReadFile(save), theirs);
    EXPECT_NE(r.out.find("progress was not saved: " + save + ": it can't be deciphered"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.err.find("the save key may be wrong"), std::string::npos) << r.err;
}

TEST_F(GameProgramTest, AScreenshotThatCantBeWrittenFailsTheRun) {
    const std::string folder = tmp / "shots";
    // Folders where the files go.
    for (const char* name : {"taken.png", "taken-0001.png", "taken-0002.png"})
        std::filesystem::create_directories(folder + "/" + name);
    struct Case {
        const char* what;
        Args extra;
    };
    const std::string shot = folder + "/taken.png";
    for (const Case& c : {Case{"one screenshot", {"--screenshot", shot}},
                          Case{"a screenshot every 0.25 s",
                               {"--screenshot", shot, "--screenshot-every", "0.25"}}}) {
        SCOPED_TRACE(c.what);
        const ProgramResult r = RunProgram(HeadlessArgs(Script("0.6 quit\n"), c.extra));
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("could not be written"), std::string::npos) << r.err;
        // The report must not list screenshots that were never written.
        EXPECT_EQ(r.out.find("screenshots:"), std::string::npos) << r.out;
    }
}

TEST_F(GameProgramTest, TheReportNamesTheSavedLevelAndTheLogHoldsTheLastRun) {
    // Neither JSON nor a ciphered save. The run still succeeds, but logs the problem, which gives
    // the first log a text to recognise it by.
    bctest::WriteFile(dataDir + "/Userinfo.txt", "damaged");
    ProgramResult r = RunProgram(HeadlessArgs(Script("0.2 quit\n")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string log = dataDir + "/ballcascade.log";
    EXPECT_NE(bctest::ReadFile(log).find("is unreadable"), std::string::npos);

    // A run with something to log starts a new log; the last one becomes .1.
    bctest::WriteFile(dataDir + "/Userinfo.txt", R"({"currentLevel":9})");
    // The save is readable now, so the debug flag is what gives this run something to log. The
    // marker text must then be gone from the current log and found in the .1 file.
    r = RunProgram(HeadlessArgs(Script("0.2 quit\n"), {"--debug-log"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("  level 9 (views U"), std::string::npos) << r.out;
    EXPECT_EQ(bctest::ReadFile(log).find("is unreadable"), std::string::npos);
    EXPECT_NE(bctest::ReadFile(log).find("Ball Cascade " + eng::Application::version()),
              std::string::npos);
    EXPECT_NE(bctest::ReadFile(log + ".1").find("is unreadable"), std::string::npos);

    // A run that logs nothing keeps both.
    const std::string last = bctest::ReadFile(log);
    // If a quiet run rotated the logs too, the account of the damaged save would be pushed out by
    // a run with nothing to say.
    r = RunProgram(HeadlessArgs(Script("0.2 quit\n")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(bctest::ReadFile(log), last);
    EXPECT_NE(bctest::ReadFile(log + ".1").find("is unreadable"), std::string::npos);
}

TEST_F(GameProgramTest, ASaveKeyOfTheWrongLengthStopsTheProgram) {
    const ProgramResult r = RunProgram({"--headless", "--frames", "1", "--data-dir", dataDir},
                                       {.env = {"BALLCASCADE_SAVE_KEY=short"}});
    // Code 2 sets a bad setting apart from a failed run, which gives 1. The key is checked before
    // the data directory is made.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("BALLCASCADE_SAVE_KEY must be 16, 24 or 32 bytes"), std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(dataDir));
}

// A start scene with malformed fields still starts (they are logged and skipped); one that
// can't be built at all stops the program with a message naming it.
TEST_F(GameProgramTest, AStartSceneThatCantBeBuiltIsNamed) {
    // Works on a copy of the assets, which the environment variable below points the program to,
    // so the real scene stays untouched.
    const std::string assets = tmp / "assets";
    std::filesystem::copy(BC_TEST_FIXTURES "/../../assets", assets,
                          std::filesystem::copy_options::recursive);
    const std::string scene = assets + "/Scenes/Main.json";
    nlohmann::json tree = nlohmann::json::parse(bctest::ReadFile(scene));
    // Two faults that can be skipped: a number where the name should be text, and a component
    // whose type is null.
    tree["name"] = 42;
    tree["components"].push_back({{"type", nullptr}});
    bctest::WriteFile(scene, tree.dump());
    const bctest::RunOptions env{.env = {"BALLCASCADE_ASSETS=" + assets}};
    ProgramResult r = RunProgram(HeadlessArgs(Script("0.5 quit\n")), env);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Scenes/Main: field \"name\" should be a string"), std::string::npos)
        << r.err;

    // Still valid JSON, but a list where the scene should be an object, so there is nothing to
    // build from.
    bctest::WriteFile(scene, "[1, 2]");
    r = RunProgram(HeadlessArgs(Script("0.5 quit\n")), env);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("the start scene Scenes/Main can't be loaded"), std::string::npos)
        << r.err;
}

}  // namespace
