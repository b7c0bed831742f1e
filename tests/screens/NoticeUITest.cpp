/*
 * Checks the notice screen's two kinds of notices: tips that wait in a queue, and notices put at a
 * position at once. Each shown notice is an active copy beside its hidden template, so the tests
 * call the screen, run frames, and read the text, height and alpha of the copies found there. The
 * queue is timed by real time and the rise by game time, which is why one test stops the game
 * clock.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/NoticeUI.h"
#include "screens/StartSceneFixture.h"

namespace sctest {
namespace {

struct NoticeUITest : StartSceneFixture {
    NoticeUI* notices = nullptr;
    // The screen may take some frames to open, so it is waited for here. ASSERT macros can't be
    // used in a constructor, so each test checks `notices` first.
    NoticeUITest() {
        RunUntil(
            [&] {
                return (notices = UIManager::Instance()->NoticeUIScreen<NoticeUI>()) != nullptr;
            },
            2);
        Frames(1);
    }
    // The shown copies of a template (beside it, active), oldest first.
    std::vector<eng::GameObject*> Shown(eng::RectTransform* prototype) {
        std::vector<eng::GameObject*> out;
        eng::GameObject* parent = prototype->gameObject()->parent();
        for (size_t i = 0; i < parent->childCount(); ++i) {
            eng::GameObject* c = parent->child(i);
            // Copies are told by a name that begins with the template's. The template itself is
            // left out even if it is active.
            if (c != prototype->gameObject() && c->activeSelf() &&
                c->name().rfind(prototype->gameObject()->name(), 0) == 0)
                out.push_back(c);
        }
        return out;
    }
    static std::string TextOf(eng::GameObject* notice) {
        return notice->Find("Image/Text")->GetComponent<eng::Text>()->text;
    }
    static float Alpha(eng::GameObject* notice) {
        return notice->GetComponentInChildren<eng::Image>()->color.a;
    }
};

TEST_F(NoticeUITest, QueuedNoticesComeOneEveryHalfSecondWithoutDirectRepeats) {
    ASSERT_TRUE(notices);
    eng::RectTransform* tip = notices->ui_TipPrefab.Get();
    EXPECT_FALSE(tip->gameObject()->activeSelf());
    for (const char* t : {"A", "A", "B", "A"}) notices->addTip(t);
    // Only a direct repeat is dropped: the second A goes, while the A after B stays.
    EXPECT_EQ(notices->tips, (std::deque<std::string>{"A", "B", "A"}));

    std::vector<std::string> seen;
    std::vector<double> at;
    size_t before = 0;
    const double start = engine->time().realTime;
    while (engine->time().realTime - start < 2.5) {
        Frames(1);
        auto now = Shown(tip);
        // Newly shown copies are appended after the older ones.
        for (size_t i = before; i < now.size(); ++i) {
            seen.push_back(TextOf(now[i]));
            at.push_back(engine->time().realTime);
        }
        before = now.size();
        if (!now.empty() && now.size() < before) before = now.size();
    }
    ASSERT_EQ(seen, (std::vector<std::string>{"A", "B", "A"}));
    // The margin is one and a half frames at 60 frames a second, or 0.025 seconds, since a notice
    // can appear only on a frame.
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 0.5, 1.5 / 60);
}

TEST_F(NoticeUITest, ANoticeRisesFadesAfterHalfASecondAndRemovesItself) {
    ASSERT_TRUE(notices);
    notices->showPosTip("-1", {120, 300, 0});
    notices->showPosTip("-1", {-50, 0, 0});  // positioned notices don't wait for each other
    Frames(1);
    auto shown = Shown(notices->ui_DecreasePerfab.Get());
    ASSERT_EQ(shown.size(), 2u);
    // The notice destroys itself later, when the plain pointer would dangle. The reference reads
    // as null then, which the end of the test checks.
    eng::Ref<eng::GameObject> first(shown[0]);
    EXPECT_EQ(TextOf(shown[0]), "-1");
    EXPECT_NEAR(shown[0]->transform().localPosition().y, 300, 10);
    const float alpha = Alpha(shown[0]);
    // Still inside the half second before the fade, so the alpha must not have changed at all.
    Seconds(0.4);
    EXPECT_FLOAT_EQ(Alpha(shown[0]), alpha);
    Seconds(0.7);
    EXPECT_LT(Alpha(shown[0]), alpha * 0.3f);
    EXPECT_GT(shown[0]->transform().localPosition().y, 380);
    EXPECT_GT(shown[1]->transform().localPosition().y, 80);
    // About 1.3 seconds after it was shown the notice must be gone, not merely transparent.
    Seconds(0.2);
    EXPECT_FALSE(first.Get());
    EXPECT_TRUE(Shown(notices->ui_DecreasePerfab.Get()).empty());
}

TEST_F(NoticeUITest, TheQueueIsServedWhileTheGameTimeStandsStill) {
    ASSERT_TRUE(notices);
    engine->time().timeScale = 0;
    notices->addTip("Ad Load Failed!!!");
    Seconds(0.6);
    EXPECT_TRUE(notices->tips.empty());
    auto shown = Shown(notices->ui_TipPrefab.Get());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0]->transform().localPosition().y, -100);  // its rise waits for time
    engine->time().timeScale = 1;
    // With time running again the notice climbs 200 units, from -100 to 100. The wait ends before
    // it removes itself, so the pointer can still be read.
    Seconds(1.15);
    EXPECT_NEAR(shown[0]->transform().localPosition().y, 100, 8);
}

TEST_F(NoticeUITest, CountsAtOnePlaceJoinIntoOneRisingSumAndOthersStandApart) {
    ASSERT_TRUE(notices);
    eng::RectTransform* minus = notices->ui_DecreasePerfab.Get();
    // Three counts a tenth of a second apart at one place must become a single notice reading -3.
    for (int i = 0; i < 3; ++i) {
        notices->showPosTip("-1", {100, 200, 0});
        Seconds(0.1);
    }
    notices->showPosTip("-1", {-200, 0, 0});   // another gate
    notices->showPosTip("Ad", {100, 200, 0});  // not a count
    Frames(1);
    auto shown = Shown(minus);
    // The joined sum, the count at the other place, and the text that is no number: three notices
    // from five calls.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(TextOf(shown[0]), "-3");
    EXPECT_LT(shown[0]->transform().localPosition().y, 200 + 30) << "its rise started anew";
    EXPECT_EQ(TextOf(shown[1]), "-1");
    EXPECT_EQ(TextOf(shown[2]), "Ad");
    // Once a count has risen past its youth, the next one at its place is a notice of its own.
    Seconds(0.6);
    notices->showPosTip("-1", {100, 200, 0});
    Frames(1);
    shown = Shown(minus);
    // The old sum is still on screen but too old to join, so it keeps its -3 and the new count
    // stands as a fourth notice.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(TextOf(shown[0]), "-3");
    EXPECT_EQ(TextOf(shown[3]), "-1");
    Seconds(1.3);
    EXPECT_TRUE(Shown(minus).empty()) << "every count removes itself";
}

}  // namespace
}  // namespace sctest
