// The analytics fan-out: adapters, the design-event identifier, the order of the services,
// and our local services' files.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "core/UtilsLog.h"
#include "engine/platform/Trace.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "fixtures/TestSupport.h"
#include "services/AnalyticsSdkManager.h"
#include "services/FBAnalyticsManager.h"
#include "services/GAAnalyticsManager.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/analytics/JsonLinesLog.h"
#include "services/analytics/LocalAppEvents.h"
#include "services/analytics/LocalEventAnalytics.h"
#include "services/analytics/LocalGameAnalytics.h"

namespace {

using namespace QVBaseCore;

// What the three services were handed, in one journal so the order across services shows.
struct Journal {
    // Calls are kept as text, so one comparison checks their order, number and arguments.
    std::vector<std::string> calls;
    void Add(std::string s) { calls.push_back(std::move(s)); }
};

// The two LogEvent overloads write different lines, so the journal shows whether an event came
// with a table: "events A" without one, "events A {...}" with one.
struct FakeEvents : EventAnalyticsService {
    // Refers to the fixture's journal, which therefore has to outlive the services.
    Journal& j;
    explicit FakeEvents(Journal& journal) : j(journal) {}
    void Configure(const EventAnalyticsConfig& c) override {
        // std::to_string turns the switches into 1 or 0.
        j.Add("events.configure crash=" + std::to_string(c.crashReporting) +
              " log=" + std::to_string(c.logEnabled) + " level=" + std::to_string(c.logLevel) +
              " messaging=" + std::to_string(c.messaging));
    }
    void Start(const std::string& key) override { j.Add("events.start " + key); }
    void LogEvent(const std::string& name) override { j.Add("events " + name); }
    void LogEvent(const std::string& name, const AnalyticsParams& p) override {
        j.Add("events " + name + " " + ToText(p));
    }
};

// Receives finished identifiers; the joining and cleaning of name and parameters happens before
// this call.
struct FakeDesign : GameAnalyticsService {
    Journal& j;
    explicit FakeDesign(Journal& journal) : j(journal) {}
    void Initialize() override { j.Add("design.init"); }
    void AddDesignEvent(const std::string& id) override { j.Add("design " + id); }
};

struct FakeAppEvents : AppEventsService {
    Journal& j;
    bool initialized = false;
    explicit FakeAppEvents(Journal& journal) : j(journal) {}
    bool IsInitialized() const override { return initialized; }
    // Calls back before it returns, so whatever waits for the start follows in the same call. The
    // flag is set first, for a callback that asks IsInitialized.
    void Init(std::function<void()> done) override {
        initialized = true;
        j.Add("app.init");
        done();
    }
    void ActivateApp() override { j.Add("app.activate"); }
    void LogAppEvent(const std::string& name, std::optional<float> sum,
                     const nlohmann::ordered_json& p) override {
        // Only the presence of a sum is noted. The expected lines in the tests have no " sum", so
        // an event that passed one would fail them.
        j.Add("app " + name + (sum ? " sum" : "") + " " + p.dump());
    }
};

// Runs the manager against the three fakes, which share one journal.
struct AnalyticsTest : ::testing::Test {
    eng::Engine engine;
    Journal journal;

    AnalyticsTest() {
        engine.SetDrawEnabled(false);
        // The manager is a singleton: one left by an earlier test would carry its state into this
        // one, so it goes before the fakes are installed.
        AnalyticsSdkManager::Depose();
        AnalyticsServices::Install({std::make_shared<FakeEvents>(journal),
                                    std::make_shared<FakeDesign>(journal),
                                    std::make_shared<FakeAppEvents>(journal)});
    }
    ~AnalyticsTest() override {
        // The manager goes before the services it uses. Both go in the destructor's body, while
        // the journal and the engine still exist.
        AnalyticsSdkManager::Depose();
        AnalyticsServices::Reset();
    }

    AnalyticsSdkManager& Manager() { return AnalyticsSdkManager::instance(); }
    // The manager after Init, with the start-up calls cleared from the journal.
    AnalyticsSdkManager& Started() {
        // Init also delivers events logged earlier, so those are cleared along with the start-up
        // calls.
        Manager().Init();
        journal.calls.clear();
        return Manager();
    }
};

TEST(GAAnalyticsManagerTest, DesignEventIdentifiers) {
    // Seventy letters and "_tail" make 75 characters; the cut to 63 leaves only letters, and
    // nothing of the tail.
    const std::string seventy(70, 'A');
    // A table with entries gives the cleaned name, a colon and then each key with its value:
    // "Level_Sucess" with level_id 12 becomes "LevelSucess:levelid12". An empty table and no table
    // both leave the name as it is, underscores included. Letters outside ASCII are dropped too,
    // so a key made only of them leaves just its value after the colon.
    const struct {
        std::string name;
        std::optional<AnalyticsParams> info;
        std::string id;
    } cases[] = {
        {"Level_Sucess", AnalyticsParams{{"level_id", "12"}}, "LevelSucess:levelid12"},
        {"GameInst_ShowFail", AnalyticsParams{{"errorcode", "520"}},
         "GameInstShowFail:errorcode520"},
        {"Main_BtnClick_Setting", AnalyticsParams{}, "Main_BtnClick_Setting"},
        {"Main_BtnClick_Setting", std::nullopt, "Main_BtnClick_Setting"},
        // The value is kept as it is; the key loses what isn't a letter or digit.
        {"Game_BtnClick_Reset", AnalyticsParams{{"area name", "Level U3_b"}},
         "GameBtnClickReset:areanameLevel U3_b"},
        {"E", AnalyticsParams{{"a", "1"}, {"b_2", "x"}}, "E:a1:b2x"},
        // 63 characters or more are cut to 63 before cleaning.
        {seventy + "_tail", AnalyticsParams{{"k", "v"}}, std::string(63, 'A') + ":kv"},
        {"Ünï_cødé", AnalyticsParams{{"ключ", "1"}}, "ncd:1"},
    };
    // No table is passed as a null pointer, an empty one as a pointer to an empty table.
    for (const auto& c : cases)
        EXPECT_EQ(GAAnalyticsManager::DesignEventId(c.name, c.info ? &*c.info : nullptr), c.id)
            << c.name;
    // These two fix the order of cutting and cleaning. Here 64 characters are cut to 63, which
    // drops the "c", and cleaning then takes the underscore, leaving 62. Cleaning first would have
    // kept the "c".
    EXPECT_EQ(GAAnalyticsManager::LogHandle(std::string(62, 'b') + "_c"), std::string(62, 'b'));
    // Exactly 63 characters lose nothing to the cut, only the underscore to the cleaning.
    EXPECT_EQ(GAAnalyticsManager::LogHandle(std::string(61, 'b') + "_c"),
              std::string(61, 'b') + "c");
}

TEST_F(AnalyticsTest, InitStartsTheServicesInOrderOnceAndMakesTheFocusWatcher) {
    Manager().Init();
    // The second call must add nothing: the journal below holds one set of start-up calls.
    Manager().Init();
    EXPECT_EQ(journal.calls,
              (std::vector<std::string>{"events.configure crash=1 log=0 level=2 messaging=0",
                                        "events.start QW5RT8LMN2BX7YKP3HAF", "design.init",
                                        "app.init", "app.activate"}));
    EXPECT_TRUE(Manager().isInit());
    EXPECT_TRUE(Manager()._Sdk->isInit());
    EXPECT_FALSE(Manager()._gaSdk->isInit());  // only the event-analytics adapter sets it
    eng::GameObject* root = engine.FindRoot("Analytics");
    ASSERT_NE(root, nullptr);
    // Persistent, so that a change of scene doesn't take the focus watcher away.
    EXPECT_TRUE(root->persistent());
}

TEST_F(AnalyticsTest, AnEventReachesTheThreeServicesInOrderWithOrWithoutATable) {
    AnalyticsSdkManager& m = Started();
    m.LogEvent("Level_Sucess", {{"level_id", "12"}});
    m.LogEvent("Main_BtnClick_Setting", {});
    m.LogEvent("RewardVideo_ShowChance");
    // Each event goes to all three services before the next one starts. An empty table reaches the
    // event service as a call without parameters, while the app events get {} both for an empty
    // table and for none.
    EXPECT_EQ(journal.calls, (std::vector<std::string>{
                                 R"(events Level_Sucess {"level_id":"12"})",
                                 "design LevelSucess:levelid12",
                                 R"(app Level_Sucess {"level_id":"12"})",
                                 "events Main_BtnClick_Setting",
                                 "design Main_BtnClick_Setting",
                                 "app Main_BtnClick_Setting {}",
                                 "events RewardVideo_ShowChance",
                                 "design RewardVideo_ShowChance",
                                 "app RewardVideo_ShowChance {}",
                             }));
}

TEST_F(AnalyticsTest, TheDebugLineTellsAnEmptyTableFromNone) {
    // A static switch, shared by all tests in the process, so it is put back below.
    UtilsLog::isDebug = true;
    bctest::LogCapture log;
    AnalyticsSdkManager& m = Started();
    m.LogEvent("A", {});
    m.LogEvent("B");
    m.LogEvent("C", {{"level_id", "3"}});
    UtilsLog::isDebug = false;
    // Each event is logged three times, once for each service it goes to. An empty table is
    // printed as {}, a missing one as the word for "none".
    EXPECT_EQ(log.Matching("[APP]:打点事件：A --- 打点参数：{}").size(), 3u);
    EXPECT_EQ(log.Matching("[APP]:打点事件：B --- 打点参数：无").size(), 3u);
    EXPECT_EQ(log.Matching(R"([APP]:打点事件：C --- 打点参数：{"level_id":"3"})").size(), 3u);
}

TEST_F(AnalyticsTest, EventsBeforeInitAreDeliveredInOrderAtInit) {
    Manager().LogEvent("First", {{"n", "1"}});
    Manager().LogEvent("Second");
    // Nothing may reach a service that hasn't been started; the events wait in the manager.
    EXPECT_TRUE(journal.calls.empty()) << ::testing::PrintToString(journal.calls);
    Manager().Init();
    Manager().LogEvent("Third");
    // Skips the five start-up calls of Init, so the offset has to change with their number. The
    // waiting events come after them and ahead of "Third", each complete across the services
    // before the next.
    const std::vector<std::string> firstLines(journal.calls.begin() + 5, journal.calls.end());
    EXPECT_EQ(firstLines, (std::vector<std::string>{
                              R"(events First {"n":"1"})", "design First:n1",
                              R"(app First {"n":"1"})", "events Second", "design Second",
                              "app Second {}", "events Third", "design Third", "app Third {}"}));
}

TEST_F(AnalyticsTest, RegainingFocusReportsTheActivationAndLosingItNothing) {
    // The activation reported by Init is already cleared, so the journal shows only what the focus
    // changes cause.
    Started();
    engine.SetApplicationFocus(false);
    EXPECT_TRUE(journal.calls.empty());
    engine.SetApplicationFocus(true);
    // Focus given twice in a row is reported twice: the report follows each call, not a change of
    // state.
    engine.SetApplicationFocus(true);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"app.activate", "app.activate"}));
}

TEST_F(AnalyticsTest, EveryEventIsTracedWithItsParametersAndTheKeyNever) {
    bctest::TempDir dir;
    // Opened before the first event and before Init, so the start with its key also runs while the
    // trace is being written. Otherwise the search for the key would prove nothing.
    ASSERT_TRUE(eng::Trace::Open(dir / "trace.jsonl"));
    // Logged before Init and delivered during it, yet traced once: the file has three lines for
    // three events.
    Manager().LogEvent("Early", {});
    Started().LogEvent("Level_Sucess", {{"level_id", "2"}});
    Manager().LogEvent("NoTable");
    // Closed first, so that the file is complete when it is read.
    eng::Trace::Close();
    const std::string trace = bctest::ReadFile(dir / "trace.jsonl");
    EXPECT_EQ(trace.find("QW5RT8LMN2BX7YKP3HAF"), std::string::npos);
    std::vector<nlohmann::json> lines;
    std::istringstream in(trace);
    // A line that isn't valid JSON throws here and fails the test.
    for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["kind"], "analytics");
    EXPECT_EQ(lines[0]["params"], nlohmann::json::object());
    EXPECT_EQ(lines[1]["name"], "Level_Sucess");
    EXPECT_EQ(lines[1]["params"], (nlohmann::json{{"level_id", "2"}}));
    // The trace keeps the difference between an empty table, written as {}, and none, written as
    // null.
    EXPECT_TRUE(lines[2]["params"].is_null());
}

// The real local services, as the game uses them.
struct LocalServicesTest : ::testing::Test {
    eng::Engine engine;
    bctest::TempDir dir;

    LocalServicesTest() {
        AnalyticsSdkManager::Depose();
        AnalyticsServices::Install(AnalyticsServices::Local(dir / "analytics"));
    }
    ~LocalServicesTest() override {
        // The manager and the services let go of their files before the temporary folder, a
        // member, is removed.
        AnalyticsSdkManager::Depose();
        AnalyticsServices::Reset();
    }

    std::vector<nlohmann::json> Lines(const std::string& file) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(bctest::ReadFile(dir / ("analytics/" + file)));
        for (std::string l; std::getline(in, l);) {
            // Parses without exceptions: a broken line is reported with its text and still
            // counted, so the callers' line counts stay right.
            auto j = nlohmann::json::parse(l, nullptr, false);
            EXPECT_FALSE(j.is_discarded()) << "not a whole line: " << l;
            lines.push_back(j);
        }
        return lines;
    }
};

TEST_F(LocalServicesTest, EachServiceWritesItsOwnFileOfStampedLines) {
    AnalyticsSdkManager::instance().Init();
    AnalyticsSdkManager::instance().LogEvent("Level_Sucess", {{"level_id", "12"}});
    AnalyticsSdkManager::instance().LogEvent("GameInst_Click", {});

    const auto events = Lines("events.jsonl");
    // The start-up leaves no line in this file, only the two events do.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "Level_Sucess");
    EXPECT_EQ(events[0]["params"], (nlohmann::json{{"level_id", "12"}}));
    // An empty table is left out here, whereas the app events file writes it as {}.
    EXPECT_FALSE(events[1].contains("params"));
    EXPECT_EQ(events[0]["session"], JsonLinesLog::SessionId());
    // The date takes 10 characters, the T one, the time with milliseconds 12 and the Z one: 24.
    EXPECT_EQ(events[0]["time"].get<std::string>().size(), 24u);  // 2026-12-24T10:22:05.123Z
    EXPECT_EQ(events[0]["time"].get<std::string>().back(), 'Z');

    const auto design = Lines("design.jsonl");
    ASSERT_EQ(design.size(), 2u);
    EXPECT_EQ(design[0]["id"], "LevelSucess:levelid12");

    const auto app = Lines("appevents.jsonl");
    // The activation made by Init comes first, then the two events.
    ASSERT_EQ(app.size(), 3u);
    EXPECT_EQ(app[0]["type"], "activate");
    EXPECT_EQ(app[2]["name"], "GameInst_Click");
    EXPECT_TRUE(app[2]["valueToSum"].is_null());
    EXPECT_EQ(app[2]["params"], nlohmann::json::object());

    for (const char* file : {"events.jsonl", "design.jsonl", "appevents.jsonl"})
        EXPECT_EQ(
            bctest::ReadFile(dir / ("analytics/" + std::string(file))).find("QW5RT8LMN2BX7YKP3HAF"),
            std::string::npos)
            << file;
}

TEST_F(LocalServicesTest, EventsFromManyThreadsAtOnceAllArriveAsWholeLines) {
    // Started on this thread first, so the others find a running manager and their events aren't
    // held back for Init.
    AnalyticsSdkManager::instance().Init();
    constexpr int kThreads = 8, kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i)
                AnalyticsSdkManager::instance().LogEvent(
                    "GameInst_ShowFail", {{"errorcode", std::to_string(t * 1000 + i)}});
        });
    // All writers must be done before the files are read.
    for (auto& th : threads) th.join();

    for (const char* file : {"events.jsonl", "design.jsonl", "appevents.jsonl"}) {
        const auto lines = Lines(file);
        // The app events file has one line more, the activation from Init: 1601 against 1600.
        const size_t startLines = std::string(file) == "appevents.jsonl" ? 1 : 0;
        EXPECT_EQ(lines.size(), kThreads * kEach + startLines) << file;
    }
    // Each thread's events keep their order within a service.
    std::vector<int> last(kThreads, -1);
    // Lines of different threads may mix freely, but the turns of one thread must rise. Starting
    // at -1 lets turn 0 pass.
    for (const auto& line : Lines("events.jsonl")) {
        const int code = std::stoi(line["params"]["errorcode"].get<std::string>());
        EXPECT_GT(code % 1000, last[code / 1000]);
        last[code / 1000] = code % 1000;
    }
}

TEST(JsonLinesLogTest, TheFileIsAppendedAcrossRunsAndRotatesAtItsLimit) {
    bctest::TempDir dir;
    const std::string path = dir / "events.jsonl";
    {
        // Each inner block stands for one run: the log is destroyed at its end, and the next one
        // finds the file on disk.
        JsonLinesLog log(path, 1000);
        for (int i = 0; i < 5; ++i) log.Write({{"n", i}});
    }
    {
        JsonLinesLog again(path, 1000);  // a new run appends
        again.Write({{"n", 5}});
    }
    auto count = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    EXPECT_EQ(count(bctest::ReadFile(path)), 6);

    JsonLinesLog log(path, 1000);
    // Forty more lines go past 1000 bytes, which forces a rotation.
    for (int i = 0; i < 40; ++i) log.Write({{"n", 100 + i}});
    EXPECT_LE(bctest::ReadFile(path).size(), 1000u);
    EXPECT_LE(bctest::ReadFile(path + ".1").size(), 1000u);
    // One older file is kept and no more: a further rotation replaces it instead of adding
    // another.
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"events.jsonl", "events.jsonl.1"}));
    // The newest line is in the current file, whole.
    const std::string current = bctest::ReadFile(path);
    // The last of the forty has n = 100 + 39.
    EXPECT_NE(current.find(R"("n":139)"), std::string::npos);
}

// Every line of a JSON-lines file parses on its own: the file ends in a newline or is empty.
void ExpectWholeLines(const std::string& text) {
    // std::getline also returns a last line that has no newline, so the ending is checked by
    // itself.
    EXPECT_TRUE(text.empty() || text.back() == '\n') << text;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
}

TEST(JsonLinesLogTest, ATornLastLineIsCutOffWhenTheFileIsOpened) {
    const std::string whole = R"({"n":1})"
                              "\n"
                              R"({"n":2})"
                              "\n";
    // What is on disk before the log opens it, and the part that must survive.
    struct Case {
        std::string found;
        std::string kept;
    };
    // A torn line after two whole ones, a torn line alone, whole lines only, and an empty file.
    for (const Case& c : {Case{whole + R"({"time")", whole}, Case{R"({"ti)", ""},
                          Case{whole, whole}, Case{"", ""}}) {
        bctest::TempDir dir;
        const std::string path = dir / "events.jsonl";
        bctest::WriteFile(path, c.found);
        bctest::LogCapture log;
        // The temporary log is gone at the end of the statement, so the file is closed when it is
        // read back.
        JsonLinesLog(path).Write({{"n", 3}});
        const std::string text = bctest::ReadFile(path);
        EXPECT_EQ(text.substr(0, c.kept.size()), c.kept) << c.found;
        ExpectWholeLines(text);
        // The new line adds one newline to those kept: the first case ends with three.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
                  std::count(c.kept.begin(), c.kept.end(), '\n') + 1);
        // The warning appears only if something was cut; whole and empty files are opened in
        // silence.
        EXPECT_EQ(log.Matching("ended in a line cut short").size(), c.found == c.kept ? 0u : 1u);
    }
}

// Two writers of one file (two runs once shared the state folder) each add whole lines at the
// end, never over each other's.
TEST(JsonLinesLogTest, TwoWritersOfOneFileLoseNoLineAndTearNone) {
    bctest::TempDir dir;
    const std::string path = dir / "events.jsonl";
    // Both are open at once and take turns, so a writer that went by its own remembered end of
    // file would overwrite the other's lines.
    JsonLinesLog first(path), second(path);
    for (int i = 0; i < 50; ++i) {
        first.Write({{"writer", 1}, {"n", i}});
        second.Write({{"writer", 2}, {"n", i}});
    }
    const std::string text = bctest::ReadFile(path);
    ExpectWholeLines(text);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 100);
}

// The file is mended and appended in place: a link there would cut the last line of the
// file it leads to and add lines to it.
TEST(JsonLinesLogTest, ALinkInTheFilesPlaceIsNeverWrittenThrough) {
    bctest::TempDir dir;
    const std::string target = dir / "diary.txt";
    // The missing newline matters: mending the file through the link would cut off this last line,
    // and the comparison below would show it.
    bctest::WriteFile(target, "first line\nno newline at the end");
    const std::string path = dir / "events.jsonl";
    std::filesystem::create_symlink(target, path);
    bctest::LogCapture log;
    JsonLinesLog lines(path);
    lines.Write({{"n", 1}});
    lines.Write({{"n", 2}});
    EXPECT_EQ(bctest::ReadFile(target), "first line\nno newline at the end");
    // The link is left as it is too, neither removed nor replaced by a file.
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    const auto warnings = log.Matching("can't open " + path + ": it is a symbolic link");
    // Two writes but one warning: the failure isn't repeated for each line.
    EXPECT_EQ(warnings.size(), 1u);
}

// A full disk (here: the process's file size limit) lets a line be written only in part.
TEST(JsonLinesLogTest, ALineIsWrittenWholeOrNotAtAllAndTheFailureIsSaidOnce) {
    bctest::TempDir dir;
    const std::string path = dir / "events.jsonl";
    JsonLinesLog log(path);
    // A first line goes in before the limit, to give the size of a line and something that must
    // stay unharmed.
    log.Write({{"n", 1}});
    const std::string before = bctest::ReadFile(path);

    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with EFBIG instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered, so the old value can be set again without special rights.
    // With a first line of 80 bytes the limit is 120: the next line gets 40 bytes in before it
    // fails.
    rlimit small = old;
    // Room for half a line only; the limit holds for the log capture's file too, whose
    // (timestamped) warning line must fit.
    small.rlim_cur = before.size() + before.size() / 2;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bctest::LogCapture capture;
    for (int i = 0; i < 3; ++i) log.Write({{"n", 2 + i}});
    const std::string during = bctest::ReadFile(path);
    // Put back before the checks, so that their own output isn't limited.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &old), 0);
    std::signal(SIGXFSZ, oldHandler);

    // The part of a line that did fit must be gone again, or the next line would be joined to it.
    EXPECT_EQ(during, before);
    const auto warnings = capture.Matching("[warning] can't write " + path + ": ");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(std::strerror(EFBIG)), std::string::npos) << warnings[0];
    log.Write({{"n", 9}});  // room again: the next line goes in whole, after the last whole one
    const std::string after = bctest::ReadFile(path);
    ExpectWholeLines(after);
    // Only the first line and the last are there; the three that failed are not written later.
    EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 2);
}

TEST(JsonLinesLogTest, ARotationThatIsBlockedNamesWhatBlocksIt) {
    bctest::TempDir dir;
    const std::string path = dir / "events.jsonl";
    // A file can't be renamed onto a directory, so every attempt to rotate fails.
    std::filesystem::create_directory(path + ".1");
    // With a file in it, the directory can't be removed as an empty one could.
    bctest::WriteFile(path + ".1/keep", "x");
    bctest::LogCapture log;
    JsonLinesLog lines(path, 200);
    for (int i = 0; i < 10; ++i) lines.Write({{"n", i}});
    const auto warnings = log.Matching("can't rotate");
    // The file stays over its limit after the first failure, but the warning isn't repeated for
    // the lines that follow.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(path + " to " + path + ".1: "), std::string::npos) << warnings[0];
    // Nothing is lost meanwhile.
    const std::string text = bctest::ReadFile(path);
    // All ten lines are in the current file, which may grow past its 200 bytes while the rotation
    // is blocked.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10);
}

}  // namespace
