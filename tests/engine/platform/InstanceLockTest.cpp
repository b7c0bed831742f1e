#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/platform/InstanceLock.h"
#include "fixtures/TestSupport.h"

namespace {

using eng::InstanceLock;

TEST(InstanceLockTest, OneHolderPerDirectoryUntilItLetsGo) {
    bctest::TempDir dir;
    bctest::TempDir other;
    // What a holder killed without a chance to clean up leaves behind never blocks.
    bctest::WriteFile(dir / InstanceLock::kFileName, "999999\n");
    // Held by pointer so that it can be released midway, before the last check.
    auto first = std::make_unique<InstanceLock>(dir.path());
    ASSERT_EQ(first->state(), InstanceLock::State::Held) << first->problem();
    // The stale content must be replaced by this process's id.
    EXPECT_EQ(bctest::ReadFile(dir / InstanceLock::kFileName), std::to_string(::getpid()) + "\n");
    {
        // Both locks are in one process, so the refusal has to work between objects, not only
        // between processes.
        const InstanceLock second(dir.path());
        EXPECT_EQ(second.state(), InstanceLock::State::InUse);
        EXPECT_EQ(second.holderPid(), ::getpid());
        EXPECT_EQ(InstanceLock(other.path()).state(), InstanceLock::State::Held);
    }
    first.reset();
    EXPECT_EQ(InstanceLock(dir.path()).state(), InstanceLock::State::Held);
}

TEST(InstanceLockTest, ADirectoryWhereNoLockCanBeMadeSaysWhy) {
    const InstanceLock lock("/nonexistent/dir");
    EXPECT_EQ(lock.state(), InstanceLock::State::Unavailable);
    EXPECT_NE(lock.problem().find("/nonexistent/dir/instance.lock"), std::string::npos)
        << lock.problem();
}

// A run locks every folder it writes: one whose data folder is another run's state folder
// (--data-dir pointed at it) is turned away, and so is the reverse.
TEST(InstanceLockTest, EveryFolderOfARunIsHeldAndAnyOneOfThemTurnsASecondRunAway) {
    bctest::TempDir data, config, state;
    const std::vector<std::string> xdg{data.path(), config.path(), state.path()};
    {
        const InstanceLock run(xdg);
        ASSERT_EQ(run.state(), InstanceLock::State::Held) << run.problem();
        const InstanceLock other(state.path());
        EXPECT_EQ(other.state(), InstanceLock::State::InUse);
        EXPECT_EQ(other.busyFolder(), state.path());
        EXPECT_EQ(other.holderPid(), ::getpid());
    }
    {
        const InstanceLock dataDir(config.path());
        ASSERT_EQ(dataDir.state(), InstanceLock::State::Held);
        const InstanceLock run(xdg);
        EXPECT_EQ(run.state(), InstanceLock::State::InUse);
        EXPECT_EQ(run.busyFolder(), config.path());
        // Turned away, it lets go of the folders it had taken first.
        EXPECT_EQ(InstanceLock(data.path()).state(), InstanceLock::State::Held);
    }
    // One folder under several names (--data-dir: all three are the same) is locked once.
    const InstanceLock same({data.path(), data.path() + "/.", data.path()});
    EXPECT_EQ(same.state(), InstanceLock::State::Held) << same.problem();
}

// A lock file is written in place: a link in its place must not carry the pid to the file
// it leads to, and a pipe must not hang the start.
TEST(InstanceLockTest, ALinkOrAPipeInTheLocksPlaceIsLeftAloneAndSaidWhy) {
    bctest::TempDir dir, elsewhere;
    const std::string target = elsewhere / "notes.txt";
    bctest::WriteFile(target, "the player's notes\n");
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;  // puts it at the lock's path
        const char* why;
    };
    const Case cases[] = {
        {"link", [&](const std::string& at) { std::filesystem::create_symlink(target, at); },
         "symbolic link"},
        {"dangling link",
         [&](const std::string& at) { std::filesystem::create_symlink(elsewhere / "new", at); },
         "symbolic link"},
        {"pipe", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        const std::string at = dir / InstanceLock::kFileName;
        std::filesystem::remove(at);
        c.make(at);
        const InstanceLock lock(std::vector<std::string>{elsewhere.path(), dir.path()});
        EXPECT_EQ(lock.state(), InstanceLock::State::Unavailable) << c.what;
        EXPECT_NE(lock.problem().find(at + ": "), std::string::npos) << lock.problem();
        EXPECT_NE(lock.problem().find(c.why), std::string::npos) << lock.problem();
        // The folders that can be locked still are.
        EXPECT_EQ(InstanceLock(elsewhere.path()).state(), InstanceLock::State::InUse) << c.what;
    }
    EXPECT_EQ(bctest::ReadFile(target), "the player's notes\n");
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "new"));
}

}  // namespace
