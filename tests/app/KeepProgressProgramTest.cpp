// The real program under faults: a second run on the same data directory, a disk that takes
// no more bytes, output files that can't be written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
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

    EXPECT_EQ(second.exitCode, 3);  // its own code: not a usage error, not a failed run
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
          std::string("ballcascade: 1 screenshot could not be written"),
          "renderer: can't save " + shot + ": " + reason})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    EXPECT_EQ(r.out.find("  screenshots:"), std::string::npos) << r.out;
    EXPECT_EQ(bctest::ReadFile(dataDir + "/Userinfo.txt"), record);
    // Nothing that was not written whole is left to mislead.
    EXPECT_FALSE(std::filesystem::exists(trace));
    EXPECT_FALSE(std::filesystem::exists(shot));
}

// A save that can't be read is kept as found and nothing is saved over it: that run fails as
// a full disk does. A data folder that can't be made stops the start.
TEST_F(KeepProgressProgramTest, ARunWhoseProgressIsNotSavedFailsWhateverTheReason) {
    namespace fs = std::filesystem;
    const std::string save = dataDir + "/Userinfo.txt";
    const std::pair<std::string, std::function<void()>> kept[] = {
        {"a link loop", [&] { fs::create_symlink("Userinfo.txt", save); }},
        {"a folder in its place", [&] { fs::create_directories(save); }},
    };
    for (const auto& [what, make] : kept) {
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        make();
        const ProgramResult r = Start(Headless("0.3 focus lost\n0.5 quit\n"));
        EXPECT_EQ(r.exitCode, 1) << what << "\n" << r.out;
        EXPECT_NE(r.out.find("\nballcascade: progress was not saved: " + save + ": "),
                  std::string::npos)
            << what << "\n"
            << r.out;
    }
    fs::remove_all(dataDir);
    bctest::WriteFile(dataDir, "a file where the folder goes");
    const ProgramResult r = Start(Headless("0.5 quit\n"));
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("ballcascade: can't make the folder " + dataDir + ": " +
                         std::strerror(ENOTDIR) + "; not starting\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(bctest::ReadFile(dataDir), "a file where the folder goes");
}

// Outputs that go away or fill up, and stops that come early: the program saves, then says
// what failed, and is never killed by the signal of a broken pipe or a size limit.
TEST_F(KeepProgressProgramTest, AClosedOutputOrAnEarlyStopStillEndsTheRunItsWay) {
    for (const char* asked : {"--help", "--version"}) {
        const ProgramResult r =
            bctest::RunProgram({asked}, {.mergeOutput = false, .outputFile = "/dev/full"});
        EXPECT_EQ(r.exitCode, 1) << asked << r.err;
        EXPECT_EQ(r.err, std::string("ballcascade: can't write the ") +
                             (asked == std::string("--help") ? "help" : "version") + ": " +
                             std::strerror(ENOSPC) + "\n");
    }

    const ProgramResult unread = bctest::RunProgram(
        Headless("0.3 focus lost\n0.5 quit\n"), {.mergeOutput = false, .outputFile = "/dev/full"});
    EXPECT_EQ(unread.exitCode, 1) << unread.err;
    EXPECT_NE(unread.err.find("ballcascade: the report could not be written: " +
                              std::string(std::strerror(ENOSPC))),
              std::string::npos)
        << unread.err;
    EXPECT_TRUE(std::filesystem::exists(dataDir + "/Userinfo.txt"));

    // A trace read through a pipe whose reader leaves after the first byte (| head -c 1), in a
    // run that writes more than the pipe holds.
    const std::string fifo = tmp / "trace.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    bctest::Program run(
        Headless("0.3 focus lost\n", {"--autoplay", "--seconds", "120", "--trace", fifo}),
        {.mergeOutput = true});
    char byte = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (::read(reader, &byte, 1) != 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ::close(reader);
    const ProgramResult piped = run.Wait();
    EXPECT_EQ(piped.exitCode, 1) << piped.out;
    EXPECT_NE(piped.out.find("ballcascade: the trace " + fifo +
                             " could not be written: " + std::strerror(EPIPE)),
              std::string::npos)
        << piped.out;
    EXPECT_TRUE(std::filesystem::exists(dataDir + "/Userinfo.txt")) << piped.out;

    // A stop while the program opens its files, as soon as it has locked its folder: long
    // before the first frame.
    for (int run = 0; run < 3; ++run) {
        std::filesystem::remove_all(dataDir);
        bctest::Program early({"--headless", "--autoplay", "--data-dir", dataDir});
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!std::filesystem::exists(dataDir + "/instance.lock") &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        early.Signal(SIGTERM);
        const ProgramResult r = early.Wait();
        EXPECT_EQ(r.exitCode, 128 + SIGTERM) << run << ": " << r.err << " signal " << r.signal;
    }
}

// A newline in a path can't make a line of its own in the report or the log.
TEST_F(KeepProgressProgramTest, ControlCharactersInPathsAreEscaped) {
    const std::string odd = tmp / "two\nlines\x1b[1m";
    dataDir = odd;
    const ProgramResult r = Start(Headless("0.5 quit\n"));
    EXPECT_EQ(r.exitCode, 0) << r.out;
    const std::string shown = tmp / "two\\nlines\\x1b[1m";
    EXPECT_NE(r.out.find("  data directory: " + shown + "\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
    const std::string script = Script("0.5 quit\n1 bogus\x1b[2J\n");
    const ProgramResult bad = Start({"--headless", "--data-dir", dataDir, "--script", script});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_EQ(bad.out.find('\x1b'), std::string::npos) << bad.out;
    EXPECT_NE(bad.out.find("\\x1b[2J"), std::string::npos) << bad.out;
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
