// A pause changes when the game's events happen, never what they are: the same input played
// with and without a pause (the input after it coming that much later) gives the same trace,
// event for event at the same game times.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "fixtures/ProgramRun.h"
#include "fixtures/TestSupport.h"

namespace {

// Space taps the play area (or presses Next, or retries) every 1.5 s: level after level.
std::string Taps(double from, double to, double shift) {
    std::ostringstream s;
    for (double t = from; t < to; t += 1.5) s << t + shift << " key Space\n";
    return s.str();
}

// The trace's events with their game times, without the frame numbers (a pause adds frames)
// and without saves (a loss of focus saves; the saves have their own tests).
std::vector<std::string> Events(const std::string& trace) {
    std::vector<std::string> events;
    std::istringstream lines(bctest::ReadFile(trace));
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json j = nlohmann::json::parse(line);
        if (j["kind"] == "save") continue;
        j.erase("frame");
        events.push_back(j.dump());
    }
    return events;
}

TEST(PauseProgramTest, APausedRunHasTheSameEventsAtTheSameGameTimes) {
    bctest::TempDir tmp;
    struct Case {
        const char* what;
        const char* name;
        std::string pause;  // the pause's lines, from 10 s on
        double length;      // how much later the input after it comes
    };
    const Case cases[] = {
        {"the P key", "key", "10 key P\n14 key P\n", 4},
        // Coming back doesn't resume: the player does.
        {"a loss of focus", "focus", "10 focus lost\n11 focus gained\n12.5 key P\n", 2.5},
    };
    auto run = [&](const std::string& name, const std::string& script) {
        const std::string dir = tmp / name;
        bctest::WriteFile(tmp / (name + ".txt"), script);
        const bctest::ProgramResult r = bctest::RunProgram(
            {"--headless", "--seed", "11", "--ads", "Editor", "--data-dir", dir + "/data",
             "--script", tmp / (name + ".txt"), "--trace", tmp / (name + ".jsonl")});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return Events(tmp / (name + ".jsonl"));
    };
    const std::vector<std::string> plain =
        run("plain", Taps(0.5, 10, 0) + Taps(10.25, 40, 0) + "40 quit\n");
    // Enough happens around the pause to tell: balls fired, levels ended.
    ASSERT_GT(plain.size(), 500u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> paused =
            run(c.name, Taps(0.5, 10, 0) + c.pause + Taps(10.25, 40, c.length) +
                            std::to_string(40 + c.length) + " quit\n");
        ASSERT_EQ(paused.size(), plain.size());
        for (size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(paused[i], plain[i]) << "event " << i;
    }
}

}  // namespace
