/*
 * Checks that UtilsLog writes nothing while its static isDebug flag is off and, once it is on,
 * passes each message on at its own level behind the prefix.
 */
#include <gtest/gtest.h>

#include "core/UtilsLog.h"
#include "fixtures/TestSupport.h"

namespace {

using QVBaseCore::UtilsLog;

TEST(UtilsLogTest, SilentUnlessDebugThenPrefixedAtEachLevel) {
    ASSERT_FALSE(UtilsLog::isDebug);  // the shipped state
    {
        bctest::LogCapture log;
        UtilsLog::Log("a");
        UtilsLog::LogWarning("b");
        UtilsLog::LogError("c");
        EXPECT_TRUE(log.Lines().empty());
    }
    bctest::LogCapture log;
    UtilsLog::isDebug = true;
    UtilsLog::Log("a");
    UtilsLog::LogWarning("b");
    UtilsLog::LogError("数据存储位置信息：/x");
    // The flag is shared by the whole process, so it goes back off for the tests that follow.
    UtilsLog::isDebug = false;
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[info] [APP]:a", "[warning] [APP]:b",
                                                     "[error] [APP]:数据存储位置信息：/x"}));
}

}  // namespace
