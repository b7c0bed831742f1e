// The result and rank screen in the real start scene: texts, stars, the leaderboard's scroll
// and count, and Next with and without an interstitial.
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <set>

#include "data/nameLD.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/RankItem.h"
#include "screens/RankList.h"
#include "screens/RankUI.h"
#include "screens/ResultScreensFixture.h"
#include "services/ScriptedAdSdk.h"

namespace sctest {
namespace {

struct RankUITest : ResultScreensFixture {
    RankUI* rank = nullptr;
    RankList* list = nullptr;

    void SetUp() override { ASSERT_TRUE(WaitForLevel()); }

    void OpenWith(int score) {
        rank = Open<RankUI>(UIType::RankUI, score);
        ASSERT_NE(rank, nullptr);
        list = rank->mlist.Get();
        ASSERT_NE(list, nullptr);
    }
    // Through the whole leaderboard animation: 0.8 s pause, 0.2 s pop, the scroll, the settle.
    void RunBoard() { Seconds(0.8 + 0.2 + list->AnimationTime + 0.2 + 0.1); }
    bool NextShown() const { return rank->mNext->gameObject()->activeInHierarchy(); }
    float Y(const eng::Ref<eng::RectTransform>& r) const { return r->anchoredPosition().y; }
    // The rival row placed at `idx` in this opening.
    RankItem* Row(int idx) const {
        for (auto& row : list->_onUse)
            if (row && row->_idx == idx) return row.Get();
        return nullptr;
    }
    std::string SelfRank() const { return list->mSelf->mLevel->text; }
    // Where a row stands on the board: its place in its container plus the container's.
    float ScreenY(RankItem& row) const {
        auto y = [](eng::GameObject& o) {
            return o.GetComponent<eng::RectTransform>()->anchoredPosition().y;
        };
        eng::GameObject& parent = row.transform().parent()->gameObject();
        return y(*row.gameObject()) + (&parent == list->gameObject() ? 0 : y(parent));
    }
    // The rows shown, the player's among them, from the top of the board down: rank text, y.
    std::vector<std::pair<std::string, float>> BoardTopDown() const {
        std::vector<std::pair<std::string, float>> rows{{SelfRank(), ScreenY(*list->mSelf)}};
        for (auto& row : list->_onUse)
            if (row && row->gameObject()->activeInHierarchy())
                rows.emplace_back(row->mLevel->text, ScreenY(*row));
        std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.second > b.second; });
        return rows;
    }
};

TEST_F(RankUITest, TheBoardScrollsByTheRanksGainedAndCountsWithOneTickPerRank) {
    struct Case {
        int score;
        int rivals;
        const char* selfAfter;
        int ticks;
        float topY, bottomY;  // the containers after the settle
    } cases[] = {
        {63, 15, "#19997", 3, -220, -330},  // d = 3
        {20, 12, "#20000", 0, 110, 0},      // d = 0: up one row and the bottom comes back
        {21, 13, "#19999", 1, 0, -110},     // d = 1: no scroll distance, one row at the settle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        const int ticksBefore = SoundsPlayed("split");
        OpenWith(c.score);
        EXPECT_EQ(static_cast<int>(list->_onUse.size()), c.rivals);
        EXPECT_EQ(SelfRank(), "#20000");
        EXPECT_FALSE(NextShown());
        Seconds(2.9);
        EXPECT_FALSE(NextShown()) << "Next waits for the board";
        Seconds(0.2);
        EXPECT_TRUE(NextShown());
        Seconds(0.3);
        EXPECT_EQ(SelfRank(), c.selfAfter);
        EXPECT_EQ(SoundsPlayed("split") - ticksBefore, c.ticks);
        EXPECT_FLOAT_EQ(Y(list->mTopTwo), c.topY);
        EXPECT_FLOAT_EQ(Y(list->mBottom), c.bottomY);
        EXPECT_EQ(list->mSelf->transform().localScale().x, 1.0f);
        ui().CloseUI(UIType::RankUI);
    }
}

TEST_F(RankUITest, AfterTheClimbTheNeighboursReadOneAboveAndOneBelow) {
    OpenWith(63);
    EXPECT_EQ(Row(3)->mLevel->text, "#19996");
    EXPECT_EQ(Row(-1)->mLevel->text, "#20000");
    RunBoard();
    EXPECT_EQ(Row(3)->mLevel->text, "#19996") << "the row just above the player";
    EXPECT_EQ(Row(2)->mLevel->text, "#19998") << "the last rival passed, just below";
    EXPECT_EQ(Row(-1)->mLevel->text, "#20001");
    // On screen: the rows above start one slot above the player, the passed ones one below.
    EXPECT_FLOAT_EQ(ScreenY(*Row(3)), 110);
    EXPECT_FLOAT_EQ(ScreenY(*Row(2)), -110);
    // Rivals carry a name and an icon; the player's row shows the total score with this one.
    EXPECT_FALSE(Row(3)->mName->text.empty());
    EXPECT_NE(Row(3)->mIcon->sprite, nullptr);
    EXPECT_EQ(list->mSelf->mScore->text, "63");
}

// After the settle the board reads one rank after another, a row every 110 units with none
// left out (the player's old place included), even when a loss of focus has recorded the win
// and lowered the record's rank while the board was still moving.
TEST_F(RankUITest, TheSettledBoardReadsInOrderWithNoGapWhateverTheFocusDoes) {
    struct Case {
        int score;
        double focusAt;  // seconds after opening; < 0: no focus change
    } cases[] = {{50, -1}, {63, -1}, {20, -1}, {21, -1}, {63, 0.5}, {63, 1.5}, {50, 2.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.score << " focus at " << c.focusAt);
        OpenWith(c.score);
        if (c.focusAt >= 0) {
            Seconds(c.focusAt);
            engine->SetApplicationFocus(false);
            engine->SetApplicationFocus(true);
            host->TogglePause();  // the loss of focus paused the game: the player plays on
            ASSERT_EQ(UserInfoManager::instance().Rank(), 20000 - c.score / 21) << "recorded";
        }
        RunBoard();
        EXPECT_EQ(SelfRank(), fmt::format("#{}", 20000 - c.score / 21));
        const auto rows = BoardTopDown();
        for (size_t i = 1; i < rows.size(); ++i) {
            int above = 0, below = 0;
            ASSERT_EQ(std::sscanf(rows[i - 1].first.c_str(), "#%d", &above), 1);
            ASSERT_EQ(std::sscanf(rows[i].first.c_str(), "#%d", &below), 1);
            EXPECT_EQ(below, above + 1) << rows[i - 1].first << " above " << rows[i].first;
            EXPECT_NEAR(rows[i - 1].second - rows[i].second, 110, 0.01) << rows[i].first;
        }
        ui().CloseUI(UIType::RankUI);
        // The next opening starts from the record as it now is.
        Stop();
        std::filesystem::remove(data / "Userinfo.txt");
        Start();
        ASSERT_TRUE(WaitForLevel());
    }
}

// No rival's name shows twice on a board while the name table has names to spare; with more
// rows than names, any stretch of rows one name shorter than the table still reads distinct.
TEST_F(RankUITest, RivalNamesAreDistinctWithinABoard) {
    std::set<std::string> table;
    for (const nameModel& row : nameLD::instance().Rows()) table.insert(row.name);
    const size_t names = table.size();
    ASSERT_GT(names, 20u);
    for (const int score : {63, 21 * static_cast<int>(names) + 21}) {
        SCOPED_TRACE(score);
        OpenWith(score);
        std::vector<RankItem*> rows;
        for (auto& row : list->_onUse) rows.push_back(row.Get());
        std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->_idx < b->_idx; });
        const size_t window = std::min(rows.size(), names - 1);
        for (size_t from = 0; from + window <= rows.size(); ++from) {
            std::set<std::string> seen;
            for (size_t i = from; i < from + window; ++i) {
                EXPECT_FALSE(rows[i]->mName->text.empty());
                EXPECT_TRUE(seen.insert(rows[i]->mName->text).second)
                    << rows[i]->mName->text << " twice, row " << rows[i]->_idx;
            }
        }
        ui().CloseUI(UIType::RankUI);
    }
}

TEST_F(RankUITest, ASecondOpeningReusesTheRowsBeforeMakingNewOnes) {
    OpenWith(63);
    // Row addresses serve as identities. Comparing them after the second opening tells a reused
    // row from a new one.
    std::set<RankItem*> first;
    for (auto& row : list->_onUse) first.insert(row.Get());
    RunBoard();
    ui().CloseUI(UIType::RankUI);
    OpenWith(20);  // fewer rows: all of them from the pool
    for (auto& row : list->_onUse) EXPECT_TRUE(first.count(row.Get())) << "a new row was made";
    // 14 rows were made and 11 are in use again, so 3 must be left in the pool.
    EXPECT_EQ(list->_free.size(), first.size() - list->_onUse.size());
}

TEST_F(RankUITest, StarsFillOneAfterAnotherAndLightAtOnceWhereEarned) {
    LevelManager* level = LevelManager::Instance();
    // The scores are built from the level's own thresholds, so the cases hold when those are
    // changed.
    const int t1 = level->mOneStarScore, t2 = level->mTwoStarScore, t3 = level->mThreeStarScore;
    struct Case {
        int score;
        bool lit[3];
        float fill[3];  // once all three fills have run
    } cases[] = {
        {t1, {true, false, false}, {1, 0, 0}},
        {(t1 + t2) / 2, {true, false, false}, {1, 0.5f, 0}},
        {t2, {true, true, false}, {1, 1, 0}},
        {t3 + 50, {true, true, true}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        OpenWith(c.score);
        for (int i = 0; i < 3; ++i) {
            const eng::Image& star = *rank->mFillImags[i];
            // Checked before any time passes: the sprite depends on the score alone and does not
            // wait for the fill. A half-filled star, as in the second case, stays unlit.
            EXPECT_EQ(star.sprite, c.lit[i] ? rank->mMaxSprite : rank->mNormaSprite) << i;
        }
        Seconds(0.15);
        EXPECT_EQ(rank->mFillImags[1]->fillAmount, 0) << "the second fill waits for the first";
        Seconds(0.9);
        // The amount is capped at 1 before comparing, so a fill that runs past full still counts
        // as full.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(std::min(rank->mFillImags[i]->fillAmount, 1.0f), c.fill[i], 0.02f) << i;
        EXPECT_FLOAT_EQ(rank->mFillImags[0]->transform().localScale().x, 1.0f)
            << "the pulse ends at rest";
        ui().CloseUI(UIType::RankUI);
    }
}

TEST_F(RankUITest, CaptionScoreAndBestFigure) {
    OpenWith(63);
    EXPECT_EQ(rank->mLevelText->text, "Level 1");
    EXPECT_EQ(rank->mScoreText->text, "63");
    EXPECT_EQ(rank->mBestText->text, "NEW BEST 63");
    EXPECT_EQ(RankUI::BestText(40, 90), "BEST 90");
    // Equalling the best is not a new best, so a tie gives the plain caption.
    EXPECT_EQ(RankUI::BestText(90, 90), "BEST 90");
    const auto logged = TraceOf("analytics");
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back()["name"], "Level_Sucess");
    // The level id is sent as text, so a JSON number 1 would not compare equal.
    EXPECT_EQ(logged.back()["params"], nlohmann::json::parse(R"({"level_id":"1"})"));
}

TEST_F(RankUITest, TheScoreComesAsANumberOrItsDecimalText) {
    struct Case {
        std::any data;
        int score;
        bool logged;
    } cases[] = {{std::any(63), 63, false},
                 {std::any(std::string("84")), 84, false},
                 {std::any(std::string("8x")), 0, true},
                 {std::any(), 0, true}};
    for (Case& c : cases) {
        // A fresh capture for each case keeps a message logged by one from counting in the next.
        bctest::LogCapture log;
        OpenWith(0);
        // OpenWith passes only an int, so the screen is opened normally first and OnOpen is then
        // called directly with the raw value. "8x" must give 0, not the 8 that a partial parse
        // would yield.
        rank->OnOpen(UIType::RankUI, c.data);
        EXPECT_EQ(rank->_score, c.score);
        EXPECT_EQ(rank->mScoreText->text, std::to_string(c.score));
        EXPECT_EQ(log.Matching("without a score").empty(), !c.logged);
        ui().CloseUI(UIType::RankUI);
    }
}

TEST_F(RankUITest, NextRecordsTheLevelOnceWhateverTheInterstitialDoes) {
    using Outcome = bctest::ScriptedAdSdk::Outcome;
    struct Case {
        // A lower bound, not the exact level. Each Next moves the record on and the loop below
        // only raises it, so the five cases run at levels 1 to 5 and must stay in ascending order.
        int level;
        bool canShow;
        Outcome outcome;
        // Level 1 asks for no advertisement even when one can be shown. From level 2 on one is
        // requested whenever canShow is true, whatever its outcome.
        int interstitials;
    } cases[] = {
        {1, true, Outcome::Closed, 0},       {2, false, Outcome::Closed, 0},
        {2, true, Outcome::NotAvailable, 1}, {2, true, Outcome::ShowFail, 1},
        {3, true, Outcome::Closed, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "level " << c.level << " outcome " << static_cast<int>(c.outcome));
        UserInfoManager& record = UserInfoManager::instance();
        while (record.CurrentLevel() < c.level) record.NextLevel();
        auto* ads = bctest::ScriptedAdSdk::Install(c.canShow);
        ads->outcome = c.outcome;
        // A copy taken before the screen opens. The record carries over between cases, so the
        // checks below compare against it instead of fixed totals.
        const UserInfoModel before = record.Model();
        OpenWith(63);
        RunBoard();
        ASSERT_TRUE(NextShown());
        Press(rank->mNext.Get());
        EXPECT_EQ(ads->interstitials, c.interstitials);
        EXPECT_EQ(record.CurrentLevel(), before.currentLevel + 1);
        EXPECT_EQ(record.TotalScore(), before.totalScore + 63);
        // A score of 63 gains three ranks, and a better rank is a smaller number.
        EXPECT_EQ(record.Rank(), before.mRank - 3);
        EXPECT_EQ(record.BestScore(), 63);
        EXPECT_FALSE(ui().IsOpen(UIType::RankUI));
        ASSERT_TRUE(WaitForLevel()) << "the next level loads";
    }
}

TEST_F(RankUITest, NextPressedAgainWhileTheInterstitialShowsCountsOnce) {
    UserInfoManager& record = UserInfoManager::instance();
    // Level 1 shows no interstitial, so the record has to be at level 2 for Next to request one.
    record.NextLevel();
    auto* ads = bctest::ScriptedAdSdk::Install(true);
    // Pending keeps the advertisement open until Finish is called, which leaves room for the
    // second press.
    ads->outcome = bctest::ScriptedAdSdk::Outcome::Pending;
    OpenWith(63);
    RunBoard();
    Press(rank->mNext.Get());
    EXPECT_TRUE(ui().IsOpen(UIType::RankUI)) << "the screen waits for the advertisement";
    Press(rank->mNext.Get());
    EXPECT_EQ(ads->interstitials, 1);
    // Nothing is recorded while the advertisement is up; the level moves to 3 only after Finish. A
    // press counted twice would also give a total of 126.
    EXPECT_EQ(record.CurrentLevel(), 2);
    ads->Finish();
    EXPECT_EQ(record.CurrentLevel(), 3);
    EXPECT_EQ(record.TotalScore(), 63);
    EXPECT_FALSE(ui().IsOpen(UIType::RankUI));
}

// What a next start of the game would read.
UserInfoModel Saved(const std::string& dir) {
    // Reads the file itself, not the manager, so a change held only in memory does not pass.
    return UserInfoModel::FromJson(bctest::ReadFile(dir + "/Userinfo.txt"));
}

TEST_F(RankUITest, NextSavesTheRecordAtOnce) {
    OpenWith(63);
    RunBoard();
    Press(rank->mNext.Get());
    const UserInfoModel saved = Saved(data.path());
    EXPECT_EQ(saved.currentLevel, 2);
    EXPECT_EQ(saved.totalScore, 63);
    EXPECT_EQ(saved.mRank, 20000 - 3);
}

// A win on show must reach the disk however the run ends from here; Next then only moves on.
TEST_F(RankUITest, AWinOnShowIsRecordedOnceWhenTheGameLosesFocusOrQuits) {
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "focus lost");
        Stop();
        std::filesystem::remove(data / "Userinfo.txt");  // a new player
        Start();
        ASSERT_TRUE(WaitForLevel());
        OpenWith(63);
        Seconds(0.5);  // mid-animation
        if (quit) {
            Stop();
            Start();
            EXPECT_EQ(UserInfoManager::instance().CurrentLevel(), 2) << "the next start";
            EXPECT_EQ(UserInfoManager::instance().TotalScore(), 63);
            continue;
        }
        engine->SetApplicationFocus(false);
        EXPECT_EQ(Saved(data.path()).currentLevel, 2);
        engine->SetApplicationFocus(true);
        host->TogglePause();  // the loss of focus paused the game: the player plays on
        RunBoard();
        Press(rank->mNext.Get());
        EXPECT_FALSE(ui().IsOpen(UIType::RankUI));
        EXPECT_EQ(UserInfoManager::instance().CurrentLevel(), 2) << "recorded once";
        EXPECT_EQ(UserInfoManager::instance().TotalScore(), 63);
        EXPECT_EQ(Saved(data.path()).currentLevel, 2);
        ASSERT_TRUE(WaitForLevel()) << "Next still moves on";
    }
    // A closed rank screen records nothing when focus goes.
    const UserInfoModel before = UserInfoManager::instance().Model();
    engine->SetApplicationFocus(false);
    EXPECT_EQ(UserInfoManager::instance().Model(), before);
}

// Stored values at the limits of 32 bits: the rows show the limit rather than a wrapped number.
TEST_F(RankUITest, RanksAndTotalsAtThe32BitLimitsSaturateOnTheBoard) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t rank, total;
        const char* aboveAll;   // the topmost rival row, idx desRank + 5
        const char* belowAll;   // the lowest one, idx -6
        // The sum is clamped: the highest total plus 63 stays at 2147483647, while the lowest has
        // room and becomes -2147483585.
        const char* selfScore;  // 63 + the total
    } cases[] = {
        {kMax, kMax, "#2147483638", "#2147483647", "2147483647"},
        {kMin, kMin, "#-2147483648", "#-2147483643", "-2147483585"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        bctest::WriteFile(data / "Userinfo.txt",
                          UserInfoModel{1, c.total, "v", 0, c.rank}.ToJson());
        // Makes the running game take up the record just written, without a restart.
        UserInfoManager::instance().InitUserInterface();
        OpenWith(63);
        // Index 8 stands nine ranks above the player: 2147483647 - 9 is 2147483638, while the
        // lowest rank has nothing below it and stays put. Index -6 stands five ranks the other
        // way, so there the highest rank is the one that is clamped.
        EXPECT_EQ(Row(8)->mLevel->text, c.aboveAll);
        EXPECT_EQ(Row(-6)->mLevel->text, c.belowAll);
        EXPECT_EQ(list->mSelf->mScore->text, c.selfScore);
        RunBoard();
        const std::string self = SelfRank();
        // Only the sign and first digit are checked. A climb that wrapped past the lowest rank
        // would turn positive and fail.
        EXPECT_EQ(self.substr(0, 2), c.rank > 0 ? "#2" : "#-") << self;
        ui().CloseUI(UIType::RankUI);
    }
}

}  // namespace
}  // namespace sctest
