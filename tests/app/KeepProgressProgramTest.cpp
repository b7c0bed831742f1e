// The real program under faults: a second run on the same data directory, a disk that takes
// no more bytes, output files that can't be written.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

#include "fixtures/ProgramRun.h"
#include "fixtures/TestSupport.h"

namespace {

using bctest::Args;
using bctest::Cat;
using bctest::ProgramResult;

struct KeepProgressProgramTest : ::testing::Test {
    bctest::TempDir tmp;
    std::string dataDir = tmp / "data";

    // Runs the game with `args`, its standard output and error read together; `fileSizeLimit`
    // (bytes) applies to the game's files alone.
    ProgramResult Start(const Args& args, std::optional<rlim_t> fileSizeLimit = std::nullopt) {
        return bctest::RunProgram(args, {.mergeOutput = true, .fileSizeLimit = fileSizeLimit});
    }
    std::string Script(const std::string& text) {
        const std::string path = tmp / "script.txt";
        bctest::WriteFile(path, text);
        return path;
    }
    Args Headless(const std::string& script, const Args& extra = {}) {
        return Cat({"--headless", "--seed", "7", "--data-dir", dataDir, "--script", Script(script)},
                   extra);
    }
};

TEST_F(KeepProgressProgramTest, ASecondRunOnTheSameDataDirectoryIsTurnedAwayAndTouchesNothing) {
    const std::string trace = tmp / "trace.jsonl";
    bctest::Program first({"--headless", "--autoplay", "--seconds", "1000000", "--data-dir",
                           dataDir, "--trace", trace});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (bctest::ReadFile(trace).find("OnTopViewShow") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // A temporary of the running game's, mid-write, and its log.
    const std::string temporary = dataDir + "/Userinfo.txt.tmp.Ab12Cd";
    bctest::WriteFile(temporary, "{\"currentLevel\":");
    // The holder opens its log when it first has something to say, so the log itself may
    // appear meanwhile; the second run must not rotate it away.
    const std::string rotated = dataDir + "/ballcascade.log.1";
    const bool rotatedBefore = std::filesystem::exists(rotated);
    const std::string log = bctest::ReadFile(dataDir + "/ballcascade.log");

    const ProgramResult second = Start({"--headless", "--frames", "5", "--data-dir", dataDir});
    first.Signal(SIGTERM);
    const pid_t firstPid = first.pid();
    EXPECT_FALSE(first.Wait().timedOut);

    EXPECT_NE(second.exitCode, 0);
    EXPECT_EQ(second.out, "ballcascade: " + dataDir + " is in use by another Ball Cascade (pid " +
                              std::to_string(firstPid) + ")\n");
    EXPECT_TRUE(std::filesystem::exists(temporary));
    EXPECT_EQ(std::filesystem::exists(rotated), rotatedBefore);
    EXPECT_EQ(bctest::ReadFile(dataDir + "/ballcascade.log").substr(0, log.size()), log);
    // Once the first has gone, the directory is free again.
    EXPECT_EQ(Start(Headless("0.2 quit\n")).exitCode, 0);
}

// A disk that takes no more bytes: every file the run writes fails, each is named with the
// reason, the last good save stays, and the run fails.
TEST_F(KeepProgressProgramTest, WhatCantBeWrittenFailsTheRunNamingTheFileAndTheReason) {
    const std::string record =
        R"({"currentLevel":4,"totalScore":90,"currentVersion":"v","bestScore":50,"mRank":19990})";
    std::filesystem::create_directories(dataDir);
    bctest::WriteFile(dataDir + "/Userinfo.txt", record);
    const std::string trace = tmp / "trace.jsonl";
    const std::string shot = tmp / "shot.png";
    const ProgramResult r =
        Start(Headless("0.3 focus lost\n0.5 quit\n", {"--trace", trace, "--screenshot", shot}), 0);
    EXPECT_EQ(r.exitCode, 1) << r.out;
    const std::string reason = std::strerror(EFBIG);
    for (const std::string& line :
         {"  progress was not saved: " + dataDir + "/Userinfo.txt: " + reason,
          "ballcascade: progress was not saved: " + dataDir + "/Userinfo.txt: " + reason,
          "ballcascade: the trace " + trace + " could not be written: " + reason,
          std::string("ballcascade: 1 screenshot(s) could not be written"),
          "renderer: can't save " + shot + ": " + reason})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    EXPECT_EQ(r.out.find("  screenshots:"), std::string::npos) << r.out;
    EXPECT_EQ(bctest::ReadFile(dataDir + "/Userinfo.txt"), record);
}

TEST_F(KeepProgressProgramTest, AnInputRecordThatTakesNoWritesIsRefusedAtTheStart) {
    struct Case {
        std::string path;
        std::optional<rlim_t> fileSizeLimit;
        std::string reason;
    };
    for (const Case& c : {Case{"/proc/version", std::nullopt, std::strerror(EIO)},
                          Case{tmp / "record.txt", 0, std::strerror(EFBIG)}}) {
        const ProgramResult r =
            Start(Headless("0.2 quit\n", {"--record", c.path}), c.fileSizeLimit);
        EXPECT_NE(r.exitCode, 0) << c.path;
        EXPECT_NE(r.out.find("can't write the input record " + c.path + ": " + c.reason),
                  std::string::npos)
            << r.out;
    }
}

}  // namespace
