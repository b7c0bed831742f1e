// The program played headless to the end of levels, and a recorded run replayed.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "fixtures/ProgramRun.h"
#include "fixtures/TestSupport.h"

namespace {

using bctest::Cat;
using bctest::ProgramResult;
using bctest::RunProgram;
using bctest::Words;

struct PlayProgramTest : ::testing::Test {
    bctest::TempDir tmp;
    std::string dataDir = tmp / "data";

    static std::vector<std::string> LevelLines(const std::string& out) {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string l; std::getline(in, l);)
            if (l.rfind("  level ", 0) == 0) lines.push_back(l);
        return lines;
    }
};

TEST_F(PlayProgramTest, LevelsStopsAfterThatManyLevelsAndTheSaveFollowsThem) {
    const ProgramResult r =
        RunProgram(Cat(Words("--headless --autoplay --seed 11 --levels 2 --seconds 600"),
                       {"--data-dir", dataDir}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("2 levels were played"), std::string::npos) << r.out;
    const auto lines = LevelLines(r.out);
    ASSERT_GE(lines.size(), 2u) << r.out;
    // Levels 1 and 2 are won (they teach); each line names the record's level and the rank.
    int rank = 20000, total = 0;
    for (int i = 0; i < 2; ++i) {
        int level = 0, top = 0, bottom = 0, collected = 0, score = 0, stars = 0, before = 0,
            after = 0;
        ASSERT_EQ(
            std::sscanf(lines[i].c_str(),
                        "  level %d (views U%d / L%d): %d collected, %d counted, %d star%*[s,] "
                        "rank %d -> %d",
                        &level, &top, &bottom, &collected, &score, &stars, &before, &after),
            8)
            << lines[i];
        EXPECT_EQ(level, i + 1);
        EXPECT_EQ(before, rank);
        rank -= score / 21;
        EXPECT_EQ(after, rank);
        total += score;
    }
    const std::string save = bctest::ReadFile(dataDir + "/Userinfo.txt");
    EXPECT_NE(save.find("\"currentLevel\":3"), std::string::npos) << save;
    EXPECT_NE(save.find("\"totalScore\":" + std::to_string(total)), std::string::npos) << save;
    EXPECT_NE(save.find("\"mRank\":" + std::to_string(rank)), std::string::npos) << save;
}

// At the last level number the record can't move on, but a won level still ends there.
TEST_F(PlayProgramTest, LevelsCountsAWinAtTheLastLevelNumber) {
    bctest::WriteFile(dataDir + "/Userinfo.txt", R"({"currentLevel":2147483647})");
    const ProgramResult r = RunProgram(Cat(
        Words("--headless --steer --seed 3 --levels 1 --seconds 600"), {"--data-dir", dataDir}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = LevelLines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    EXPECT_NE(lines[0].find("level 2147483647 "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(" star"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("failed"), std::string::npos) << lines[0];
}

TEST_F(PlayProgramTest, PlayingByItselfTakesExtraBallOffersThroughRewardedVideos) {
    const std::string trace = tmp / "offers.jsonl";
    const ProgramResult r = RunProgram(Cat(Words("--headless --autoplay --seed 3 --levels 5"),
                                           {"--data-dir", dataDir, "--trace", trace}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string text = bctest::ReadFile(trace);
    for (const char* line :
         {R"("event":"ShowRewardedVideo")", R"("event":"RewardedVideoAdRewarded")",
          R"("event":"RewardedVideoAdClosed")", R"("RewardVideo_ShowChance")"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(PlayProgramTest, ARecordedRunReplaysExactly) {
    // A player's session: aim with the keys, tap, drag the cup in the bottom view, open and
    // close the settings, lose focus, quit.
    bctest::WriteFile(tmp / "session.txt",
                      "1.0 key Left\n1.1 key Left\n1.5 down 270 480\n1.55 up 270 480\n"
                      "20 down 200 600\n20.1 move 240 600\n20.2 move 300 600\n20.3 up 300 600\n"
                      "32 key Escape\n33 key Escape\n34 focus lost\n34.5 focus gained\n40 quit\n");
    const std::string record = tmp / "record.txt";
    const ProgramResult first =
        RunProgram({"--headless", "--seed", "5", "--data-dir", dataDir, "--script",
                    tmp / "session.txt", "--record", record, "--trace", tmp / "first.jsonl"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string text = bctest::ReadFile(record);
    EXPECT_NE(text.find("--seed 5 --script"), std::string::npos) << text;
    const std::string firstSave = bctest::ReadFile(dataDir + "/Userinfo.txt");

    std::filesystem::remove_all(dataDir);
    const ProgramResult replay = RunProgram({"--headless", "--seed", "5", "--data-dir", dataDir,
                                             "--script", record, "--trace", tmp / "replay.jsonl"});
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    const std::string trace = bctest::ReadFile(tmp / "first.jsonl");
    EXPECT_GT(std::count(trace.begin(), trace.end(), '\n'), 20);
    EXPECT_EQ(bctest::ReadFile(tmp / "replay.jsonl"), trace);
    EXPECT_EQ(LevelLines(replay.out), LevelLines(first.out));
    EXPECT_EQ(bctest::ReadFile(dataDir + "/Userinfo.txt"), firstSave);
}

// A person's windowed run closes its advertisements by hand; its record says so, and the
// replay (headless, where they would close by themselves) waits for the same presses.
TEST_F(PlayProgramTest, ARecordOfAdvertisementsClosedByHandReplaysExactly) {
    // Level 1 fired and poured, Next, then presses on the close mark of whatever shows.
    std::string session =
        "0 ads by-hand\n1.5 down 270 480\n1.55 up 270 480\n"
        "14 down 270 480\n14.1 up 270 480\n30 down 270 824\n30.1 up 270 824\n";
    for (int t = 34; t < 60; t += 2)
        session += fmt::format("{} down 474 152\n{}.1 up 474 152\n", t, t);
    session += "70 quit\n";
    bctest::WriteFile(tmp / "by-hand.txt", session);
    bctest::WriteFile(tmp / "by-itself.txt", session.substr(session.find('\n') + 1));
    auto play = [&](const std::string& script, const std::string& name) {
        std::filesystem::remove_all(dataDir);
        const ProgramResult run = RunProgram(
            {"--headless", "--seed", "5", "--data-dir", dataDir, "--script", script, "--record",
             tmp / (name + "-record.txt"), "--trace", tmp / (name + ".jsonl")});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return bctest::ReadFile(tmp / (name + ".jsonl"));
    };
    const std::string byHand = play(tmp / "by-hand.txt", "first");
    EXPECT_NE(bctest::ReadFile(tmp / "first-record.txt").find("\n0 ads by-hand\n"),
              std::string::npos);
    EXPECT_EQ(play(tmp / "first-record.txt", "replay"), byHand);
    // Without the line the advertisements close by themselves: another run.
    EXPECT_NE(play(tmp / "by-itself.txt", "by-itself"), byHand);
}

// A run that plays by itself is recorded with every gesture of its player, so the record
// replays it with no player: the same events, levels and save. A key that taps (Space) goes
// into the record as the key alone; its tap is made again when the key replays, not doubled.
TEST_F(PlayProgramTest, ARunThatPlaysByItselfReplaysFromItsRecord) {
    bctest::WriteFile(tmp / "keys.txt", "2.5 key Space\n3 key M\n");
    for (const char* strategy : {"--autoplay", "--steer", "--person"}) {
        SCOPED_TRACE(strategy);
        std::filesystem::remove_all(dataDir);
        const std::string record = tmp / "auto-record.txt";
        const ProgramResult first =
            RunProgram(Cat(Words("--headless --seed 9 --levels 2 --seconds 300"),
                           {strategy, "--data-dir", dataDir, "--script", tmp / "keys.txt",
                            "--record", record, "--trace", tmp / "first.jsonl"}));
        ASSERT_EQ(first.exitCode, 0) << first.err;
        ASSERT_NE(first.out.find("2 levels were played"), std::string::npos) << first.out;
        const std::string text = bctest::ReadFile(record);
        // Each view's drop and the rank screen's Next, at least, are the player's.
        int downs = 0;
        for (size_t at = text.find(" down "); at != std::string::npos;
             at = text.find(" down ", at + 1))
            ++downs;
        EXPECT_GE(downs, 5) << text;
        // The key is there, and not the tap it made the next frame.
        double space = -1, downAfter = -1;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            double at = 0;
            char verb[16] = {};
            if (std::sscanf(line.c_str(), "%lf %15s", &at, verb) != 2) continue;
            if (line.find(" key Space") != std::string::npos) space = at;
            if (space >= 0 && downAfter < 0 && std::string(verb) == "down") downAfter = at;
        }
        ASSERT_GE(space, 0) << text;
        EXPECT_GT(downAfter - space, 0.1) << text;
        const std::string firstSave = bctest::ReadFile(dataDir + "/Userinfo.txt");

        std::filesystem::remove_all(dataDir);
        const ProgramResult replay =
            RunProgram(Cat(Words("--headless --seed 9"), {"--data-dir", dataDir, "--script", record,
                                                          "--trace", tmp / "replay.jsonl"}));
        ASSERT_EQ(replay.exitCode, 0) << replay.err;
        EXPECT_EQ(bctest::ReadFile(tmp / "replay.jsonl"), bctest::ReadFile(tmp / "first.jsonl"));
        EXPECT_EQ(LevelLines(replay.out), LevelLines(first.out));
        EXPECT_EQ(bctest::ReadFile(dataDir + "/Userinfo.txt"), firstSave);
    }
}

}  // namespace
