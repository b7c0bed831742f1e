// F12 keeps a picture of the game in the player's pictures folder and says so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/input/KeyBindings.h"
#include "screens/NoticeUI.h"
#include "screens/StartSceneFixture.h"

namespace sctest {
namespace {

// Points XDG_PICTURES_DIR at a temporary directory, takes screenshots in the start scene and
// checks the files and the notice shown to the player. The variable belongs to the whole process,
// so the destructor removes it before other tests run. Pictures() passes an error_code, so a
// folder that doesn't exist gives an empty list instead of an exception.
struct ScreenshotKeyTest : StartSceneFixture {
    bctest::TempDir pictures;
    ScreenshotKeyTest() { setenv("XDG_PICTURES_DIR", pictures.path().c_str(), 1); }
    ~ScreenshotKeyTest() override { unsetenv("XDG_PICTURES_DIR"); }
    std::vector<std::filesystem::path> Pictures() {
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        for (const auto& e :
             std::filesystem::directory_iterator(pictures / KeyBindings::kPicturesSubfolder, ec))
            files.push_back(e.path());
        std::sort(files.begin(), files.end());
        return files;
    }
};

TEST_F(ScreenshotKeyTest, F12SavesAPngInBallCascadeUnderPicturesAndTellsThePlayer) {
    ASSERT_TRUE(WaitForLevel());
    NoticeUI* notices = UIManager::Instance()->NoticeUIScreen<NoticeUI>();
    ASSERT_TRUE(notices);
    Key("F12");
    Key("F12");  // the same second: a second name, not the first picture overwritten
    const auto files = Pictures();
    ASSERT_EQ(files.size(), 2u);
    for (const auto& f : files) {
        EXPECT_TRUE(f.filename().string().starts_with("ballcascade-")) << f;
        EXPECT_EQ(f.extension(), ".png") << f;
        // A PNG file starts with one byte that isn't text, followed by these three letters, so the
        // comparison begins at index 1.
        EXPECT_EQ(bctest::ReadFile(f.string()).substr(1, 3), "PNG") << f;
    }
    ASSERT_FALSE(notices->tips.empty());
    EXPECT_TRUE(notices->tips.back().starts_with("Screenshot saved: ballcascade-"))
        << notices->tips.back();
}

TEST_F(ScreenshotKeyTest, AFolderThatCantBeMadeIsSaidNotHidden) {
    ASSERT_TRUE(WaitForLevel());
    // A file where the folder should be.
    bctest::WriteFile(pictures / KeyBindings::kPicturesSubfolder, "");
    bctest::LogCapture log;
    // Called directly, not through F12, because the key would not give back the result.
    EXPECT_FALSE(KeyBindings::SaveScreenshot(UIManager::Instance()));
    EXPECT_FALSE(log.Matching("can't make the folder").empty());
    NoticeUI* notices = UIManager::Instance()->NoticeUIScreen<NoticeUI>();
    // An empty list is ruled out first, as back() on it would be undefined.
    ASSERT_TRUE(notices && !notices->tips.empty());
    EXPECT_EQ(notices->tips.back(), "The screenshot could not be saved");
}

}  // namespace
}  // namespace sctest
