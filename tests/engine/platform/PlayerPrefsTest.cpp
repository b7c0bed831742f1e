/*
 * Checks that PlayerPrefs keeps its values in prefs.json in the data folder, and what it does when
 * that file is damaged or can't be read. The store is static, so the fixture points it at a
 * temporary folder and reloads it before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "fixtures/TestSupport.h"

namespace {

using eng::PlayerPrefs;

struct PlayerPrefsTest : ::testing::Test {
    bctest::TempDir dir;
    std::string file = dir / "prefs.json";
    PlayerPrefsTest() {
        // The path comes first, so that the reload drops values kept from an earlier test and
        // works on the new folder.
        eng::Application::SetDataPath(dir.path());
        PlayerPrefs::Reload();
    }
    ~PlayerPrefsTest() override {
        eng::Application::SetDataPath("");
        PlayerPrefs::Reload();
    }
};

TEST_F(PlayerPrefsTest, ValuesSurviveAReloadAndStaleTemporariesGo) {
    bctest::WriteFile(dir / "prefs.json.tmp.x1Y2z3", "{\"Sound\":");
    PlayerPrefs::SetInt("Sound", 0);
    PlayerPrefs::SetInt("Music", 1);
    PlayerPrefs::Reload();
    // The default 7 differs from both stored values, so a lost value can't pass for a saved one.
    EXPECT_EQ(PlayerPrefs::GetInt("Sound", 7), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Music", 7), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("Vibration"));
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"prefs.json"}));
}

TEST_F(PlayerPrefsTest, UnusableContentIsMovedAsideAndTheStoreStartsEmpty) {
    // In turn: an array instead of an object, a number that isn't whole, a valid object of 11
    // bytes followed by a NUL and an "x" (hence the length 13), and valid JSON that its leading
    // spaces push 2 bytes past 1 MiB.
    for (const std::string& text :
         {std::string("[1]"), std::string("{\"Sound\":1.5}"), std::string("{\"Sound\":1}\0x", 13),
          std::string(1 << 20, ' ').append("{}")}) {
        bctest::TempDir own;
        eng::Application::SetDataPath(own.path());
        bctest::WriteFile(own / "prefs.json", text);
        // Capture starts before GetInt, the call that meets the bad file.
        bctest::LogCapture log;
        EXPECT_EQ(PlayerPrefs::GetInt("Sound", 5), 5);
        EXPECT_EQ(own.List(), (std::vector<std::string>{"prefs.json.corrupt"}));
        EXPECT_EQ(log.Matching("is unusable").size(), 1u);
    }
}

TEST_F(PlayerPrefsTest, AStoreThatCantBeReadIsNeverWrittenOver) {
    // A directory in the file's place makes reading fail whatever rights the tests run with.
    std::filesystem::create_directory(file);
    bctest::LogCapture log;
    PlayerPrefs::SetInt("Sound", 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Sound", 5), 0);  // kept in memory
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"prefs.json"}));
    EXPECT_EQ(log.Matching("can't be read").size(), 1u);
}

}  // namespace
