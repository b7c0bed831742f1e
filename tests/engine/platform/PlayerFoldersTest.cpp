// The player's folders after the XDG base directories, --data-dir's one folder, and the move
// of files an earlier version kept in the data folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "fixtures/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Sets (or, with nullopt, unsets) an environment variable for the test's lifetime.
class EnvVar {
  public:
    EnvVar(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

class PlayerFoldersTest : public ::testing::Test {
  protected:
    PlayerFoldersTest() : saved_(eng::Application::identity()) {
        eng::AppIdentity id = saved_;
        id.folder = "folders-test";
        eng::Application::SetIdentity(id);
    }
    ~PlayerFoldersTest() override {
        eng::Application::SetIdentity(saved_);
        eng::Application::SetDataPath("");
    }
    bctest::TempDir tmp;
    EnvVar home{"HOME", tmp / "home"};

  private:
    eng::AppIdentity saved_;
};

TEST_F(PlayerFoldersTest, EachKindOfFileHasItsXdgFolder) {
    struct Case {
        std::optional<std::string> data, config, state;  // the variables; nullopt: unset
        std::string wantData, wantConfig, wantState;     // below the temporary folder
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, "home/.local/share/folders-test",
         "home/.config/folders-test", "home/.local/state/folders-test"},
        {tmp / "d", tmp / "c", tmp / "s", "d/folders-test", "c/folders-test", "s/folders-test"},
        // Relative and empty values count as unset.
        {std::string("rel"), std::string(""), std::string("x/y"), "home/.local/share/folders-test",
         "home/.config/folders-test", "home/.local/state/folders-test"},
    };
    for (const Case& c : cases) {
        EnvVar data("XDG_DATA_HOME", c.data), config("XDG_CONFIG_HOME", c.config),
            state("XDG_STATE_HOME", c.state);
        eng::Application::SetDataPath("");
        EXPECT_EQ(eng::Application::persistentDataPath(), tmp / c.wantData);
        EXPECT_EQ(eng::Application::configPath(), tmp / c.wantConfig);
        EXPECT_EQ(eng::Application::statePath(), tmp / c.wantState);
        for (const std::string& made : {c.wantData, c.wantConfig, c.wantState})
            EXPECT_TRUE(fs::is_directory(tmp / made)) << made;
    }
    // --data-dir keeps every file in its one folder.
    eng::Application::SetDataPath(tmp / "one/");
    EXPECT_EQ(eng::Application::persistentDataPath(), tmp / "one");
    EXPECT_EQ(eng::Application::configPath(), tmp / "one");
    EXPECT_EQ(eng::Application::statePath(), tmp / "one");
}

// A --data-dir that can't be made is one folder that failed, said once; choosing it again
// says it again.
TEST_F(PlayerFoldersTest, AChosenFolderThatCantBeMadeIsReportedOnce) {
    { std::ofstream(tmp / "plain-file") << "x"; }
    for (int choice = 0; choice < 2; ++choice) {
        const int errors = eng::Log::ErrorCount();
        eng::Application::SetDataPath(tmp / "plain-file/game");
        eng::Application::persistentDataPath();
        eng::Application::configPath();
        eng::Application::statePath();
        EXPECT_EQ(eng::Log::ErrorCount(), errors + 1) << "choice " << choice;
    }
}

TEST_F(PlayerFoldersTest, FilesInTheOldPlaceMoveOnceAndNothingIsLost) {
    EnvVar data("XDG_DATA_HOME", tmp / "data"), config("XDG_CONFIG_HOME", tmp / "config"),
        state("XDG_STATE_HOME", tmp / "state");
    eng::Application::SetDataPath("");
    const std::string old = tmp / "data/folders-test";
    bctest::WriteFile(old + "/Userinfo.txt", "save");
    bctest::WriteFile(old + "/settings.json", "settings");
    bctest::WriteFile(old + "/prefs.json", "old prefs");
    bctest::WriteFile(old + "/game.log", "log");
    bctest::WriteFile(old + "/analytics/events.jsonl", "events");
    // Already at its new place: the one in use, the old copy stays.
    bctest::WriteFile(tmp / "config/folders-test/prefs.json", "new prefs");

    auto said = eng::Application::MoveFromDataPath({"settings.json", "prefs.json", "absent.json"},
                                                   {"game.log", "analytics"});
    EXPECT_EQ(said.size(), 4u);
    EXPECT_EQ(bctest::ReadFile(tmp / "config/folders-test/settings.json"), "settings");
    EXPECT_EQ(bctest::ReadFile(tmp / "config/folders-test/prefs.json"), "new prefs");
    EXPECT_EQ(bctest::ReadFile(old + "/prefs.json"), "old prefs");
    EXPECT_EQ(bctest::ReadFile(tmp / "state/folders-test/game.log"), "log");
    EXPECT_EQ(bctest::ReadFile(tmp / "state/folders-test/analytics/events.jsonl"), "events");
    EXPECT_EQ(bctest::ReadFile(old + "/Userinfo.txt"), "save");
    EXPECT_FALSE(fs::exists(old + "/settings.json"));
    EXPECT_FALSE(fs::exists(old + "/analytics"));
    bool leftSaid = false;
    for (const std::string& line : said) leftSaid |= line.find("left where it was") != line.npos;
    EXPECT_TRUE(leftSaid);

    // Said once: a second start finds nothing new to move.
    said = eng::Application::MoveFromDataPath({"settings.json", "prefs.json"}, {"game.log"});
    EXPECT_EQ(said.size(), 1u);  // the prefs copy, still left in both places

    // With --data-dir nothing moves.
    bctest::WriteFile(tmp / "one/settings.json", "x");
    eng::Application::SetDataPath(tmp / "one");
    EXPECT_TRUE(eng::Application::MoveFromDataPath({"settings.json"}, {}).empty());
    EXPECT_TRUE(fs::exists(tmp / "one/settings.json"));
}

// Across file systems a move is a copy. One cut short by a kill must never be taken for the
// real thing: the next start finds the original whole, clears the unfinished copy and moves
// the original again.
TEST_F(PlayerFoldersTest, AMoveToAnotherFileSystemCutShortByAKillIsDoneAgainFromTheOriginal) {
    std::string shm = "/dev/shm/bc-test-XXXXXX";
    struct stat here {
    }, there{};
    if (!::mkdtemp(shm.data())) GTEST_SKIP() << "no /dev/shm";
    const std::unique_ptr<std::string, void (*)(std::string*)> cleanup(&shm, [](std::string* p) {
        std::error_code ec;
        fs::remove_all(*p, ec);
    });
    if (::stat(shm.c_str(), &there) != 0 || ::stat(tmp.path().c_str(), &here) != 0 ||
        here.st_dev == there.st_dev)
        GTEST_SKIP() << "/dev/shm is on the same file system as " << tmp.path();
    EnvVar data("XDG_DATA_HOME", shm), config("XDG_CONFIG_HOME", tmp / "config"),
        state("XDG_STATE_HOME", tmp / "state");
    eng::Application::SetDataPath("");
    const std::string old = shm + "/folders-test/analytics";
    constexpr int kFiles = 400;
    const std::string bytes(32 * 1024, 'x');
    for (int i = 0; i < kFiles; ++i) bctest::WriteFile(old + "/" + std::to_string(i), bytes);
    const std::string moved = eng::Application::statePath() + "/analytics";
    const std::string partial = moved + eng::Application::kPartialCopy;

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        eng::Application::MoveFromDataPath({}, {"analytics"});
        ::_exit(0);
    }
    // Killed as soon as the copy has begun, under whichever name.
    std::error_code ec;
    while (!fs::exists(moved, ec) && !fs::exists(partial, ec)) ::usleep(20);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the copy ended before the kill";
    EXPECT_FALSE(fs::exists(moved)) << "an unfinished copy is in use";

    const auto said = eng::Application::MoveFromDataPath({}, {"analytics"});
    int files = 0;
    for (const auto& e : fs::directory_iterator(moved)) {
        EXPECT_EQ(bctest::ReadFile(e.path()), bytes) << e.path();
        ++files;
    }
    EXPECT_EQ(files, kFiles);
    EXPECT_FALSE(fs::exists(partial));
    EXPECT_FALSE(fs::exists(old));
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0], "removed the unfinished copy " + partial);
}

}  // namespace
