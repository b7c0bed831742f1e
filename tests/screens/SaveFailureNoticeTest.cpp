// In a window the player learns at once that a won level could not be saved, and why.
#include <cstring>
#include <filesystem>

#include "app/report/SaveFailureNotice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/NoticeUI.h"
#include "screens/RankUI.h"
#include "screens/StartSceneFixture.h"

namespace sctest {
namespace {

struct SaveFailureNoticeTest : StartSceneFixture {};

TEST_F(SaveFailureNoticeTest, AWinThatCantBeSavedIsToldToThePlayerWithTheReason) {
    SaveFailureNotice::Install();
    ASSERT_TRUE(WaitForLevel());
    NoticeUI* notices = UIManager::Instance()->NoticeUIScreen<NoticeUI>();
    ASSERT_TRUE(notices);
    UIManager::Instance()->ShowUI(UIType::RankUI, 63);
    RankUI* rank = nullptr;
    ASSERT_TRUE(
        RunUntil([&] { return (rank = OpenScreen<RankUI>(UIType::RankUI)) != nullptr; }, 2));
    Seconds(3.5);
    std::filesystem::remove_all(data.path());  // nowhere to save to
    Press(rank->mNext.Get());
    const std::string expected =
        std::string("Progress could not be saved: ") + std::strerror(ENOENT);
    // Queued, or already rising on screen.
    bool shown = false;
    for (const auto& tip : notices->tips) shown = shown || tip == expected;
    eng::GameObject* parent = notices->ui_TipPrefab->gameObject()->parent();
    for (size_t c = 0; c < parent->childCount(); ++c)
        if (eng::GameObject* g = parent->child(c)->Find("Image/Text"))
            shown = shown || g->GetComponent<eng::Text>()->text == expected;
    EXPECT_TRUE(shown);
    std::filesystem::create_directories(data.path());
    UserInfoManager::instance().SetSaveFailureListener({});
}

}  // namespace
}  // namespace sctest
