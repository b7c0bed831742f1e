// The real program under faults: a second run on the same data directory, a disk that takes
// no more bytes, output files that can't be written.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "fixtures/TestSupport.h"

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out;  // stdout and stderr together
};

struct KeepProgressProgramTest : ::testing::Test {
    bctest::TempDir tmp;
    std::string dataDir = tmp / "data";

    // Runs the game with `args`; `limit` is a shell prefix run first (e.g. a file size limit),
    // which applies to the game alone: its output goes through a pipe.
    Outcome Start(const std::string& args, const std::string& limit = "") {
        const std::string out = tmp / "out";
        const std::string cmd = "{ (trap '' XFSZ; " + limit + " exec '" + BC_GAME_BINARY + "' " +
                                args + ") 2>&1; echo \"rc=$?\"; } | cat >'" + out + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        Outcome r;
        r.out = bctest::ReadFile(out);
        const size_t rc = r.out.rfind("rc=");
        if (rc != std::string::npos) r.exitCode = std::atoi(r.out.c_str() + rc + 3);
        return r;
    }
    std::string Script(const std::string& text) {
        const std::string path = tmp / "script.txt";
        bctest::WriteFile(path, text);
        return path;
    }
    std::string Headless(const std::string& script) {
        return "--headless --seed 7 --data-dir '" + dataDir + "' --script '" + Script(script) + "'";
    }
};

TEST_F(KeepProgressProgramTest, ASecondRunOnTheSameDataDirectoryIsTurnedAwayAndTouchesNothing) {
    const std::string trace = tmp / "trace.jsonl";
    const std::string cmd = std::string("exec '") + BC_GAME_BINARY +
                            "' --headless --autoplay --seconds 1000000 --data-dir '" + dataDir +
                            "' --trace '" + trace + "' >/dev/null 2>&1";
    const char* argv[] = {"sh", "-c", cmd.c_str(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ),
              0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (bctest::ReadFile(trace).find("OnTopViewShow") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // A temporary of the running game's, mid-write, and its log.
    const std::string temporary = dataDir + "/Userinfo.txt.tmp.Ab12Cd";
    bctest::WriteFile(temporary, "{\"currentLevel\":");
    const auto logs = [&] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dataDir))
            if (e.path().filename().string().starts_with("ballcascade.log"))
                names.push_back(e.path().filename().string());
        return names;
    };
    const auto logsBefore = logs();
    const std::string log = bctest::ReadFile(dataDir + "/ballcascade.log");

    const Outcome second = Start("--headless --frames 5 --data-dir '" + dataDir + "'");
    ::kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);

    EXPECT_NE(second.exitCode, 0);
    EXPECT_EQ(second.out, "ballcascade: " + dataDir + " is in use by another Ball Cascade (pid " +
                              std::to_string(pid) + ")\nrc=" + std::to_string(second.exitCode) +
                              "\n");
    EXPECT_TRUE(std::filesystem::exists(temporary));
    EXPECT_EQ(logs(), logsBefore);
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
    const Outcome r = Start(Headless("0.3 focus lost\n0.5 quit\n") + " --trace '" + trace +
                                "' --screenshot '" + shot + "'",
                            "ulimit -f 0;");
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
        std::string path, limit, reason;
    };
    for (const Case& c : {Case{"/proc/version", "", std::strerror(EIO)},
                          Case{tmp / "record.txt", "ulimit -f 0;", std::strerror(EFBIG)}}) {
        const Outcome r = Start(Headless("0.2 quit\n") + " --record '" + c.path + "'", c.limit);
        EXPECT_NE(r.exitCode, 0) << c.path;
        EXPECT_NE(r.out.find("can't write the input record " + c.path + ": " + c.reason),
                  std::string::npos)
            << r.out;
    }
}

}  // namespace
