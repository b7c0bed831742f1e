/*
 * Checks that a directory has at most one InstanceLock holder at a time, that a refused lock can
 * name the holder's process, and that a lock which can't be made explains itself.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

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

}  // namespace
