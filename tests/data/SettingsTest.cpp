// The settings file: what is read, what is reported, and that nothing is overwritten.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/Settings.h"
#include "fixtures/TestSupport.h"

namespace {

using QVBaseCore::Settings;

TEST(SettingsTest, ParsingReportsEachProblemAndKeepsWhatCanBeRead) {
    // Expected fallbacks are taken from a default object, so changing a default value does not
    // break the cases.
    const Settings defaults;
    const struct {
        const char* text;
        std::string flurry;  // the FLURRY_API_KEY read
        std::string key;     // the save key read
        // The whole messages in the order they are reported, not just parts of them.
        std::vector<std::string> problems;
    } cases[] = {
        {R"({"FLURRY_API_KEY": "ABCDEFGHIJ0123456789", "key": "0123456789abcdef"})",
         "ABCDEFGHIJ0123456789",
         "0123456789abcdef",
         {}},
        {"{}", defaults.FLURRY_API_KEY, defaults.key, {}},
        {R"({"FLURRY_API_KEY": 42, "key": "0123456789abcdef"})",
         defaults.FLURRY_API_KEY,
         "0123456789abcdef",
         {R"(s.json: "FLURRY_API_KEY" must be text, not a whole number; its default is used)"}},
        {R"({"key": ["secret"], "ANDROID_APP_KEY": null})",
         defaults.FLURRY_API_KEY,
         defaults.key,
         {R"(s.json: "key" must be text, not a list; its default is used)",
          R"(s.json: "ANDROID_APP_KEY" must be text, not null; its default is used)"}},
        {R"({"FLURY_API_KEY": "typo"})",
         defaults.FLURRY_API_KEY,
         defaults.key,
         {R"(s.json: unknown setting "FLURY_API_KEY" is ignored)"}},
        {"[1, 2]",
         defaults.FLURRY_API_KEY,
         defaults.key,
         {"s.json must hold one JSON object of settings, not a list; the default settings are "
          "used and the file is left as it is"}},
        {"{\n  \"key\": \"SECRETSECRETSECR\",\n  oops\n}",
         defaults.FLURRY_API_KEY,
         defaults.key,
         {"s.json is not valid JSON (at line 3, column 3); the default settings are used and "
          "the file is left as it is"}},
        {R"({"key": 1e99999})",
         defaults.FLURRY_API_KEY,
         defaults.key,
         {"s.json is not valid JSON (a number out of range); the default settings are used and "
          "the file is left as it is"}},
        {"",
         defaults.FLURRY_API_KEY,
         defaults.key,
         {"s.json is not valid JSON (at line 1, column 1); the default settings are used and "
          "the file is left as it is"}},
    };
    // An empty text is invalid JSON, whereas "{}" is fine and leaves the defaults without a
    // message. 1e99999 is well formed but too big for a double, so it gets a message of its own
    // instead of a position.
    for (const auto& c : cases) {
        // Parse() reports through this list, so a new one per case keeps earlier messages out of
        // the comparison.
        std::vector<std::string> problems;
        const Settings s = Settings::Parse(c.text, "s.json", problems);
        EXPECT_EQ(s.FLURRY_API_KEY, c.flurry) << c.text;
        EXPECT_EQ(s.key, c.key) << c.text;
        EXPECT_EQ(problems, c.problems) << c.text;
        // No message quotes a value: they are secrets.
        for (const auto& p : problems) EXPECT_EQ(p.find("SECRET"), std::string::npos) << p;
    }
}

// A watch length of 1e9 s once hung a headless run; rates outside 0..1 and negative
// latencies passed silently, as did a key given twice.
TEST(SettingsTest, NumbersOutsideTheirRangeAndRepeatedKeysAreReported) {
    const Settings defaults;
    // The first case sits on the limits: 300, 0 and 0 are accepted, so the ranges include their
    // ends. 18446744073709551615 is the largest unsigned 64-bit integer and must be reported like
    // any other number that is too big.
    const struct {
        const char* text;
        // The show-fail rate has no column of its own; it is checked through its message alone.
        double watch, fill, latency;
        std::vector<std::string> problems;
    } cases[] = {
        {R"({"AD_SIM_WATCH_SECONDS": 300, "AD_SIM_FILL_RATE": 0, "AD_SIM_LOAD_LATENCY": 0})",
         300,
         0,
         0,
         {}},
        {R"({"AD_SIM_WATCH_SECONDS": 1e9})",
         defaults.AD_SIM_WATCH_SECONDS,
         defaults.AD_SIM_FILL_RATE,
         defaults.AD_SIM_LOAD_LATENCY,
         {R"(s.json: "AD_SIM_WATCH_SECONDS" must be between 0 and 300; its default is used)"}},
        {R"({"AD_SIM_FILL_RATE": 1.5, "AD_SIM_SHOW_FAIL_RATE": -0.1, "AD_SIM_LOAD_LATENCY": -2})",
         defaults.AD_SIM_WATCH_SECONDS,
         defaults.AD_SIM_FILL_RATE,
         defaults.AD_SIM_LOAD_LATENCY,
         {R"(s.json: "AD_SIM_FILL_RATE" must be between 0 and 1; its default is used)",
          R"(s.json: "AD_SIM_SHOW_FAIL_RATE" must be between 0 and 1; its default is used)",
          R"(s.json: "AD_SIM_LOAD_LATENCY" must be between 0 and 60; its default is used)"}},
        {R"({"AD_SIM_WATCH_SECONDS": 18446744073709551615})",
         defaults.AD_SIM_WATCH_SECONDS,
         defaults.AD_SIM_FILL_RATE,
         defaults.AD_SIM_LOAD_LATENCY,
         {R"(s.json: "AD_SIM_WATCH_SECONDS" must be between 0 and 300; its default is used)"}},
        {R"({"AD_SIM_FILL_RATE": 0.2, "key": "SECRETSECRETSECR", "AD_SIM_FILL_RATE": 0.3,
            "key": "SECRETSECRETSECR", "AD_SIM_FILL_RATE": 0.4})",
         defaults.AD_SIM_WATCH_SECONDS,
         0.4,
         defaults.AD_SIM_LOAD_LATENCY,
         {R"(s.json: "AD_SIM_FILL_RATE" is given more than once; the last one is used)",
          R"(s.json: "key" is given more than once; the last one is used)"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        const Settings s = Settings::Parse(c.text, "s.json", problems);
        EXPECT_EQ(s.AD_SIM_WATCH_SECONDS, c.watch) << c.text;
        // Exact comparison of doubles works because the text 0.4 and the literal 0.4 convert to
        // the same nearest double.
        EXPECT_EQ(s.AD_SIM_FILL_RATE, c.fill) << c.text;
        EXPECT_EQ(s.AD_SIM_LOAD_LATENCY, c.latency) << c.text;
        // A key given three times yields one message, not two, and its last value counts: 0.2,
        // 0.3, 0.4 ends as 0.4.
        EXPECT_EQ(problems, c.problems) << c.text;
        for (const auto& p : problems) EXPECT_EQ(p.find("SECRET"), std::string::npos) << p;
    }
}

TEST(SettingsTest, AMissingFileIsCreatedWithTheDefaultsAndABadOneIsLeftAsItIs) {
    bctest::TempDir dir;
    // The directory sub does not exist yet, so Load() has to create it along with the file.
    const std::string path = dir / "sub/settings.json";
    std::vector<std::string> problems;
    const Settings made = Settings::Load(path, problems);
    // Creating the file on a first start is normal and must not be reported as a problem.
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(bctest::ReadFile(path), Settings{}.ToJson());
    // The file may hold keys, so other users of the machine must not be able to read it.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::none);
    std::vector<std::string> again;
    // Reads back what the first call wrote: the defaults must survive the round trip and raise no
    // message about themselves.
    EXPECT_EQ(Settings::Load(path, again).ToJson(), made.ToJson());
    EXPECT_TRUE(again.empty());

    // Wrong in two ways: a number where text belongs, and cut off at the end. Only the broken
    // syntax is reported, since no setting is examined until the whole text parses.
    const std::string broken = R"({"FLURRY_API_KEY": 7, "key": )";
    bctest::WriteFile(path, broken);
    std::vector<std::string> reported;
    EXPECT_EQ(Settings::Load(path, reported).FLURRY_API_KEY, Settings{}.FLURRY_API_KEY);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find(path), std::string::npos);
    // The text must be unchanged, so the player can still repair a typing mistake instead of
    // finding the defaults in its place.
    EXPECT_EQ(bctest::ReadFile(path), broken);
}

// Only a settings file of the player's own is tightened: --settings may name any file, and a
// link may lead to any file.
TEST(SettingsTest, OnlyAReadableSettingsFileOfOurOwnIsMadePrivate) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::string text;
        bool viaLink;
        // Either none, meaning the read permission was taken away, or others_read, meaning the
        // file kept the mode it was given.
        fs::perms othersRead;  // after loading
        const char* problem;   // part of one of the problems; "" for none
    };
    // A known name marks the file as settings even if its value has the wrong type. Valid JSON is
    // not enough: an object holding only "window" keeps its permissions, as does a list.
    const Case cases[] = {
        {"settings", R"({"AD_SIM_FILL_RATE": 0.5})", false, fs::perms::none, ""},
        {"a wrong type is still settings", R"({"AD_SIM_FILL_RATE": "x"})", false, fs::perms::none,
         "must be a number"},
        {"not JSON", "name = value\n", false, fs::perms::others_read, "is not valid JSON"},
        {"another program's JSON", R"({"window": 3})", false, fs::perms::others_read,
         "unknown setting"},
        {"a list", "[1]", false, fs::perms::others_read, "must hold one JSON object"},
        {"settings through a link", "{}", true, fs::perms::others_read,
         "readable by others and is left as it is (it is a symbolic link"},
    };
    for (const Case& c : cases) {
        bctest::TempDir dir;
        const std::string file = dir / "file";
        bctest::WriteFile(file, c.text);
        // Set explicitly, because the mode of a new file depends on the umask. 0644 lets the owner
        // write and everybody read, so there is something to take away.
        fs::permissions(file, fs::perms(0644));
        std::string path = file;
        // The assignment inside the call makes path name the link, while file goes on naming the
        // target.
        if (c.viaLink) fs::create_symlink(file, path = dir / "link");
        std::vector<std::string> problems;
        Settings::Load(path, problems);
        // The target's mode is checked, also when Load() was given the link, because the target is
        // the file that must not be changed.
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::others_read, c.othersRead) << c.what;
        // Joined into one text so that the expected part may stand in any message, whatever the
        // order.
        std::string all;
        for (const std::string& p : problems) all += p + "\n";
        // Where a part is expected, further messages may stand beside it; where none is, the list
        // must be empty.
        if (*c.problem)
            EXPECT_NE(all.find(c.problem), std::string::npos) << c.what << ": " << all;
        else
            EXPECT_TRUE(problems.empty()) << c.what << ": " << all;
        EXPECT_EQ(bctest::ReadFile(file), c.text) << c.what;
    }
}

// A file far too big to be settings is not read into memory (a 3 GB one once aborted the
// start), and what a kill left mid-write is cleared.
TEST(SettingsTest, AHugeFileGivesTheDefaultsAndLeftoverTemporariesAreRemoved) {
    bctest::TempDir dir;
    const std::string path = dir / "settings.json";
    // Proper settings at the start of the file. If Load() read just the beginning of the enlarged
    // file, it could pick up 0.5 instead of the default.
    bctest::WriteFile(path, R"({"AD_SIM_FILL_RATE": 0.5})");
    // 3 * 2^30 is 3221225472 bytes, too much for a 32-bit int, hence the ull suffix. The growth is
    // filled with zero bytes.
    std::filesystem::resize_file(path, 3ull << 30);  // sparse: no disk used
    // Named after the settings file with .tmp. and six characters added, the form that Load() has
    // to recognise as a leftover.
    bctest::WriteFile(path + ".tmp.Ab12Cd", "{");
    std::vector<std::string> problems;
    const Settings s = Settings::Load(path, problems);
    EXPECT_EQ(s.AD_SIM_FILL_RATE, Settings{}.AD_SIM_FILL_RATE);
    ASSERT_EQ(problems.size(), 1u);
    // The limit is 1048576 bytes, which is 1024 * 1024; the message gives both the path and the
    // limit.
    EXPECT_NE(problems[0].find(path + " holds more than 1048576 bytes"), std::string::npos)
        << problems[0];
    // The size is unchanged, so the oversized file was neither cut nor replaced by the defaults.
    EXPECT_EQ(std::filesystem::file_size(path), 3ull << 30);
    // The leftover goes even though the settings file beside it was refused.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp.Ab12Cd"));
}

}  // namespace
