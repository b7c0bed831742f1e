#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

#include "data/EncryptManager.h"
#include "data/UserInfoManager.h"
#include "engine/platform/Application.h"
#include "fixtures/TestSupport.h"

namespace {

using QVBaseCore::UserInfoManager;
using QVBaseCore::UserInfoModel;

std::string Hex(const std::string& bytes) {
    std::string out;
    char buf[3];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        out += buf;
    }
    return out;
}

// Each case gets its own data directory and a manager that reads it afresh.
struct UserInfoManagerTest : ::testing::Test {
    bctest::TempDir dir;
    std::string savePath = dir / "Userinfo.txt";

    UserInfoManagerTest() {
        eng::Application::SetDataPath(dir.path());
        UserInfoManager::Depose();
    }
    ~UserInfoManagerTest() override { UserInfoManager::Depose(); }

    // A manager constructed now, as at the start of a run.
    UserInfoManager& Fresh() {
        UserInfoManager::Depose();
        return UserInfoManager::instance();
    }
    std::string NewRecordJson() const {
        return R"({"currentLevel":1,"totalScore":0,"currentVersion":")" +
               eng::Application::version() + R"(","bestScore":0,"mRank":20000})";
    }
};

TEST_F(UserInfoManagerTest, FirstRunStartsANewRecordAndWritesNothingUntilSaved) {
    UserInfoManager& m = UserInfoManager::instance();
    EXPECT_TRUE(m.isInit);
    EXPECT_EQ(m.CurrentLevel(), 1);
    EXPECT_EQ(m.Rank(), 20000);
    EXPECT_EQ(m.TotalScore(), 0);
    EXPECT_EQ(m.BestScore(), 0);
    EXPECT_EQ(m.Model().currentVersion, eng::Application::version());
    EXPECT_EQ(m.SavePath(), savePath);
    EXPECT_TRUE(dir.List().empty());

    m.SaveUserInfo();
    // Exactly the compact record, no BOM, no newline, and no temporary file left beside it.
    EXPECT_EQ(bctest::ReadFile(savePath), NewRecordJson());
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"Userinfo.txt"}));
}

TEST_F(UserInfoManagerTest, ProgressSurvivesASaveAndANewRun) {
    UserInfoManager& m = UserInfoManager::instance();
    m.SetScore(50);
    m.NextLevel();
    m.SetScore(30);
    m.NextLevel();
    m.SaveUserInfo();
    const UserInfoModel saved = m.Model();
    EXPECT_EQ(saved.currentLevel, 3);
    EXPECT_EQ(saved.totalScore, 80);
    EXPECT_EQ(saved.bestScore, 50);
    EXPECT_EQ(saved.mRank, 20000 - 2 - 1);

    EXPECT_EQ(Fresh().Model(), saved);
    // Saving over an existing file still leaves just the one file.
    UserInfoManager::instance().SaveUserInfo();
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"Userinfo.txt"}));
}

TEST_F(UserInfoManagerTest, ProgressSinceTheLastSaveIsLostWithoutAnotherSave) {
    UserInfoManager::instance().SaveUserInfo();
    UserInfoManager::instance().SetScore(100);
    UserInfoManager::instance().NextLevel();
    EXPECT_EQ(Fresh().CurrentLevel(), 1);
    EXPECT_EQ(UserInfoManager::instance().TotalScore(), 0);
}

TEST_F(UserInfoManagerTest, SetScoreFoldsTheScoreIntoBestTotalAndRank) {
    struct Case {
        int score;
        int rankDrop;
    };
    for (const Case c :
         {Case{20, 0}, Case{21, 1}, Case{41, 1}, Case{42, 2}, Case{0, 0}, Case{21000, 1000}}) {
        UserInfoManager& m = Fresh();
        m.SetScore(c.score);
        EXPECT_EQ(m.Rank(), 20000 - c.rankDrop) << "score " << c.score;
        EXPECT_EQ(m.TotalScore(), c.score) << "score " << c.score;
        EXPECT_EQ(m.BestScore(), c.score) << "score " << c.score;
    }

    UserInfoManager& m = Fresh();
    m.SetScore(30);
    const UserInfoModel before = m.Model();
    m.SetScore(0);
    EXPECT_EQ(m.Model(), before);  // 0 changes nothing
    m.SetScore(30);
    EXPECT_EQ(m.BestScore(), 30);  // equal to the best: unchanged
    m.SetScore(12);
    EXPECT_EQ(m.BestScore(), 30);
    EXPECT_EQ(m.TotalScore(), 72);
    m.SetScore(21000);  // the rank has no lower bound
    EXPECT_EQ(m.Rank(), 20000 - 1 - 1 - 1000);
}

TEST_F(UserInfoManagerTest, ReadsKeysByNameInAnyOrderIgnoringExtras) {
    struct Case {
        std::string text;
        UserInfoModel expected;
    };
    const Case cases[] = {
        {R"({"mRank":123,"extra":[1,{"a":2}],"currentVersion":"0.0.3","bestScore":7,)"
         R"("totalScore":9,"currentLevel":4})",
         {4, 9, "0.0.3", 7, 123}},
        // A byte-order mark and whitespace are fine.
        {"\xEF\xBB\xBF{ \"currentLevel\" : 2,\n \"totalScore\":5,\"currentVersion\":\"x\","
         "\"bestScore\":5,\"mRank\":19999}\n",
         {2, 5, "x", 5, 19999}},
        // A missing key keeps the value of a new record (and an empty version).
        {R"({"currentLevel":6})", {6, 0, "", 0, 20000}},
        {R"({"currentLevel":2147483647,"mRank":2147483647})", {2147483647, 0, "", 0, 2147483647}},
        // Levels count from 1: below it the field reads as damaged, level 1 (the rest stays).
        {R"({"currentLevel":-2147483648,"mRank":-5})", {1, 0, "", 0, -5}},
        {R"({"currentLevel":0,"bestScore":3})", {1, 0, "", 3, 20000}},
        // Whole numbers written with a decimal point or an exponent are whole numbers.
        {R"({"currentLevel":5.0,"totalScore":1e3,"bestScore":-0.0,"mRank":1.9e4})",
         {5, 1000, "", 0, 19000}},
    };
    for (const Case& c : cases) {
        bctest::WriteFile(savePath, c.text);
        EXPECT_EQ(Fresh().Model(), c.expected) << c.text;
        EXPECT_EQ(dir.List(), (std::vector<std::string>{"Userinfo.txt"})) << c.text;
    }
}

TEST_F(UserInfoManagerTest, ReadsASaveCipheredByOpenSslUnderTheConfiguredKey) {
    const std::string json =
        R"({"currentLevel":12,"totalScore":3456,"currentVersion":"0.0.7","bestScore":99,)"
        R"("mRank":19800})";
    const std::string plain = dir / "plain.json";
    bctest::WriteFile(plain, json);
    auto cipher = [&](const std::string& key) {
        const std::string cmd = "openssl enc -aes-256-ecb -K " + Hex(key) + " -base64 -A -in '" +
                                plain + "' -out '" + savePath + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    };

    cipher(QVBaseCore::EncryptManager::key);
    EXPECT_EQ(Fresh().Model(), (UserInfoModel{12, 3456, "0.0.7", 99, 19800}));
    // A byte-order mark before the cipher text is honoured, as before plain JSON.
    bctest::WriteFile(savePath, "\xEF\xBB\xBF" + bctest::ReadFile(savePath));
    EXPECT_EQ(Fresh().Model(), (UserInfoModel{12, 3456, "0.0.7", 99, 19800}));
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"Userinfo.txt", "plain.json"}));

    // A build set to another key reads the files written under it.
    const std::string shipped = QVBaseCore::EncryptManager::key;
    const std::string other = "0123456789abcdef0123456789ABCDEF";
    cipher(other);
    QVBaseCore::EncryptManager::key = other;
    const UserInfoModel read = Fresh().Model();
    QVBaseCore::EncryptManager::key = shipped;
    EXPECT_EQ(read, (UserInfoModel{12, 3456, "0.0.7", 99, 19800}));
}

TEST_F(UserInfoManagerTest, AnUnreadableSaveIsKeptAsideAndANewRecordIsUsed) {
    const std::string cases[] = {
        "",                                 // empty
        "not a save file at all \x01\x02",  // garbage
        "QUJDREVGR0hJSktMTU5PUA=",          // Base64, but not whole cipher blocks nor JSON
        "[1,2,3]",                          // JSON, not an object
        R"({"currentLevel":"seven"})",      // a field of the wrong type
        R"({"currentLevel":5000000000})",   // out of 32-bit range
        R"({"currentLevel":1.5})",          // not whole
        R"({"currentLevel":1,)",            // cut off mid-write
        std::string("{\"currentLevel\":3}\0garbage", 26),         // a NUL byte: the rest counts too
        std::string(UserInfoManager::kMaxSaveBytes, ' ') + "{}",  // too big to be a record
    };
    for (const std::string& text : cases) {
        bctest::TempDir own;
        eng::Application::SetDataPath(own.path());
        const std::string path = own / "Userinfo.txt";
        bctest::WriteFile(path, text);
        bctest::LogCapture log;
        UserInfoManager& m = Fresh();
        EXPECT_TRUE(m.isInit) << text;
        EXPECT_EQ(m.Model(), (UserInfoModel{1, 0, eng::Application::version(), 0, 20000})) << text;
        EXPECT_EQ(own.List(), (std::vector<std::string>{"Userinfo.txt.corrupt"})) << text;
        EXPECT_TRUE(bctest::ReadFile(path + ".corrupt") == text) << text;
        const auto errors = log.Matching("[error] save file " + path + " is unreadable");
        EXPECT_EQ(errors.size(), 1u) << text;
    }

    // A second bad file never overwrites the first one kept aside.
    eng::Application::SetDataPath(dir.path());
    bctest::WriteFile(savePath, "first");
    Fresh();
    bctest::WriteFile(savePath, "second");
    Fresh().SaveUserInfo();
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"Userinfo.txt", "Userinfo.txt.corrupt",
                                                    "Userinfo.txt.corrupt.1"}));
    EXPECT_EQ(bctest::ReadFile(savePath + ".corrupt"), "first");
    EXPECT_EQ(bctest::ReadFile(savePath + ".corrupt.1"), "second");
    EXPECT_EQ(bctest::ReadFile(savePath), NewRecordJson());
}

// A save that exists but can't be read, or is a cipher text that doesn't decipher, may be
// perfectly good progress: it stays where it is, untouched, and this run never saves over it.
TEST_F(UserInfoManagerTest, ASaveThatCantBeReadOrDecipheredIsLeftAloneAndNeverOverwritten) {
    const std::string json = R"({"currentLevel":9,"totalScore":812})";
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        std::string reason;
    };
    const Case cases[] = {
        {"a directory in its place",
         [](const std::string& p) { std::filesystem::create_directory(p); }, "can't be read"},
        {"a pipe in its place",
         [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "not a regular file"},
        {"ciphered under another key",
         [&](const std::string& p) {
             bctest::WriteFile(
                 p, QVBaseCore::EncryptManager::Encrypt(json, "0123456789abcdef0123456789ABCDEF"));
         },
         "the save key may be wrong"},
        {"no permission to read",
         [&](const std::string& p) {
             bctest::WriteFile(p, json);
             std::filesystem::permissions(p, std::filesystem::perms::none);
         },
         "Permission denied"},
    };
    for (const Case& c : cases) {
        if (::geteuid() == 0 && std::string(c.what) == "no permission to read") continue;
        bctest::TempDir own;
        eng::Application::SetDataPath(own.path());
        const std::string path = own / "Userinfo.txt";
        c.make(path);
        const auto before = std::filesystem::symlink_status(path).type();
        const std::string bytes =
            std::filesystem::is_regular_file(path) ? bctest::ReadFile(path) : "";
        bctest::LogCapture log;
        UserInfoManager& m = Fresh();
        EXPECT_TRUE(m.isInit) << c.what;
        EXPECT_EQ(m.Model(), (UserInfoModel{1, 0, eng::Application::version(), 0, 20000}))
            << c.what;
        const auto errors = log.Matching("[error] save file " + path + ": ");
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("will not be saved"), std::string::npos) << errors[0];

        m.SetScore(40);
        m.NextLevel();
        m.SaveUserInfo();
        EXPECT_EQ(log.Matching("[warning] not saving").size(), 1u) << c.what;
        EXPECT_EQ(own.List(), (std::vector<std::string>{"Userinfo.txt"})) << c.what;
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), before) << c.what;
        if (!bytes.empty()) {
            std::filesystem::permissions(path, std::filesystem::perms::owner_read);
            EXPECT_EQ(bctest::ReadFile(path), bytes) << c.what;
        }
    }
}

TEST_F(UserInfoManagerTest, TemporariesOfASaveCutShortAreRemovedAtStart) {
    const std::vector<std::string> ours = {"Userinfo.txt.tmp.Ab12Cd", "Userinfo.txt.tmp.000000"};
    const std::vector<std::string> others = {"Userinfo.txt.tmp.notes", "Userinfo.txt.tmp.Ab12Cd.x",
                                             "prefs.json.tmp.Ab12Cd", "Userinfo.txt.corrupt"};
    for (const auto& name : ours) bctest::WriteFile(dir / name, "{\"currentLevel\":");
    for (const auto& name : others) bctest::WriteFile(dir / name, "keep");
    std::filesystem::create_directory(dir / "Userinfo.txt.tmp.Dir123");  // not a file of ours
    bctest::WriteFile(savePath, R"({"currentLevel":4})");
    EXPECT_EQ(Fresh().CurrentLevel(), 4);
    std::vector<std::string> left = others;
    left.push_back("Userinfo.txt");
    left.push_back("Userinfo.txt.tmp.Dir123");
    std::sort(left.begin(), left.end());
    EXPECT_EQ(dir.List(), left);
}

// Stored values at the edges of 32 bits must not wrap when a level is finished.
TEST_F(UserInfoManagerTest, ScoresAndLevelsSaturateInsteadOfOverflowing) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        UserInfoModel stored;
        int score;
        UserInfoModel expected;  // after SetScore(score) and NextLevel()
    };
    const Case cases[] = {
        {{kMax, kMax, "v", 0, kMin}, kMax, {kMax, kMax, "v", kMax, kMin}},
        {{1, kMin, "v", 0, kMax}, -kMax - 1, {2, kMin, "v", 0, kMax}},
        {{kMax - 1, kMax - 5, "v", 9, 100}, 10, {kMax, kMax, "v", 10, 100}},
    };
    for (const Case& c : cases) {
        bctest::WriteFile(savePath, c.stored.ToJson());
        UserInfoManager& m = Fresh();
        m.SetScore(c.score);
        m.NextLevel();
        EXPECT_EQ(m.Model(), c.expected) << c.stored.ToJson() << " + " << c.score;
    }
}

TEST_F(UserInfoManagerTest, AFailedWriteIsLoggedAndTheNextSaveWritesTheRecord) {
    UserInfoManager& m = UserInfoManager::instance();
    m.SetScore(70);
    std::vector<std::string> told;
    m.SetSaveFailureListener([&](const std::string& path, const std::string& why) {
        told.push_back(path + ": " + why);
    });
    std::filesystem::remove_all(dir.path());  // the directory vanished under us
    {
        bctest::LogCapture log;
        m.SaveUserInfo();
        EXPECT_EQ(log.Matching("[error] could not write the save file " + savePath).size(), 1u);
    }
    // The run can say why its progress is not on disk, and whoever listens is told.
    EXPECT_TRUE(m.LastSaveFailed());
    EXPECT_EQ(m.NotSavingBecause(), std::strerror(ENOENT));
    EXPECT_EQ(told, std::vector<std::string>{savePath + ": " + std::strerror(ENOENT)});
    EXPECT_EQ(m.TotalScore(), 70);
    std::filesystem::create_directories(dir.path());
    m.SaveUserInfo();
    EXPECT_FALSE(m.LastSaveFailed());
    EXPECT_EQ(m.NotSavingBecause(), "");
    m.SetSaveFailureListener({});
    EXPECT_EQ(Fresh().TotalScore(), 70);
}

}  // namespace

namespace {

// About one wrong key in 256 deciphers to validly padded garbage. Such a save is as likely to
// be good progress under the right key as one whose padding fails: it must stay in place too.
TEST_F(UserInfoManagerTest, AWrongKeyWhosePaddingHappensToBeValidLeavesTheSaveInPlace) {
    const std::string json = R"({"currentLevel":9,"totalScore":812})";
    const std::string file = QVBaseCore::EncryptManager::Encrypt(json);
    bctest::WriteFile(savePath, file);
    // A wrong key under which the file still deciphers without a padding error.
    std::string wrong;
    for (int i = 1; wrong.empty() && i < 100000; ++i) {
        char candidate[33];
        std::snprintf(candidate, sizeof candidate, "%032d", i);
        try {
            QVBaseCore::EncryptManager::Decipher(file, candidate);
            wrong = candidate;
        } catch (const std::runtime_error&) {
        }
    }
    ASSERT_FALSE(wrong.empty());
    const std::string shipped = QVBaseCore::EncryptManager::key;
    QVBaseCore::EncryptManager::key = wrong;
    bctest::LogCapture log;
    UserInfoManager& m = Fresh();
    QVBaseCore::EncryptManager::key = shipped;
    EXPECT_EQ(m.CurrentLevel(), 1);
    const auto errors = log.Matching("[error] save file " + savePath + ": ");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("the save key may be wrong"), std::string::npos) << errors[0];
    EXPECT_FALSE(m.NotSavingBecause().empty());
    m.SetScore(40);
    m.NextLevel();
    m.SaveUserInfo();
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"Userinfo.txt"}));
    EXPECT_EQ(bctest::ReadFile(savePath), file);
    EXPECT_EQ(Fresh().CurrentLevel(), 9);  // and the right key still reads it
}

TEST_F(UserInfoManagerTest, RepeatedKeysAreReportedAndTheLastOneIsUsed) {
    bctest::WriteFile(savePath,
                      R"({"currentLevel":3,"mRank":5,"currentLevel":7,"extra":1,"extra":2,)"
                      R"("currentLevel":8,"x":{"mRank":1,"mRank":2}})");
    bctest::LogCapture log;
    EXPECT_EQ(Fresh().CurrentLevel(), 8);
    const auto warnings = log.Matching("[warning] save file " + savePath + ": ");
    ASSERT_EQ(warnings.size(), 1u);  // nested and unknown keys are not the record's
    EXPECT_NE(warnings[0].find("\"currentLevel\" is given 3 times; the last one is used"),
              std::string::npos)
        << warnings[0];
}

}  // namespace
