// A lost level retried through the real start scene: Try Again acts once however often it is
// pressed while the failure screen slides out, and the run report keeps the retry apart from
// the loss.
#include "app/report/RunReport.h"
#include "core/NotificationKey.h"
#include "engine/physics/BoxCollider.h"
#include "gameplay/CupControl.h"
#include "gameplay/CupShoot.h"
#include "gameplay/LevelTopBase.h"
#include "gameplay/StratagemDecrease.h"
#include "screens/FailureUI.h"
#include "screens/StartSceneFixture.h"

namespace sctest {
namespace {

struct RetryScenarioTest : StartSceneFixture {
    // Loses the current level to a take-away gate right under the shooting cup.
    FailureUI* Lose() {
        SceneManager* scene = SceneManager::Instance();
        LevelTopBase* top = scene->mCup->mLevelTopItem.Get();
        top->mShootCup->ShootCount = 1;
        eng::GameObject* gate = eng::GameObject::Create("Gate", top->gameObject());
        gate->transform().SetPosition(top->mShootCup->transform().position() +
                                      eng::Vec3{0, -1.5f, 0});
        auto* box = gate->AddComponent<eng::BoxCollider>();
        box->isTrigger = true;
        box->size = {8, 0.6f, 1};
        gate->AddComponent<StratagemDecrease>()->mDestination = 3;
        TapPlayArea();
        FailureUI* failure = nullptr;
        RunUntil([&] { return (failure = OpenScreen<FailureUI>(UIType::FailureUI)) != nullptr; },
                 20);
        return failure;
    }
};

TEST_F(RetryScenarioTest, TryAgainActsOnceAndTheReportCountsTheRetryApart) {
    ASSERT_TRUE(WaitForLevel());
    FailureUI* failure = Lose();
    ASSERT_TRUE(failure);
    eng::Button* again = failure->mAgain.Get();
    eng::Vec3 at;
    ASSERT_TRUE(RunUntil([&] { return AutoPlayer::ButtonPoint(*again, at); }, 3));
    int loads = 0;
    EventManager::instance().AddObserver(NotificationKey::OnTopViewShow, this,
                                         [&](const EventPayload&) { ++loads; });
    Tap(at);
    // Sliding out: the button is still under the finger, but no longer pressable.
    ASSERT_TRUE(IsOpen(UIType::FailureUI));
    EXPECT_FALSE(again->IsInteractable());
    EXPECT_FALSE(AutoPlayer::ButtonPoint(*again, at));
    Tap(at);
    ASSERT_TRUE(RunUntil([&] { return !IsOpen(UIType::FailureUI) && LevelReady(); }, 10));
    Seconds(1);
    EventManager::instance().RemoveAllObserver(this);
    EXPECT_EQ(loads, 1);

    const auto& levels = host->report()->levels();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_TRUE(levels[0].failed);
    EXPECT_EQ(levels[1].number, 1);
    EXPECT_FALSE(levels[1].ended()) << host->report()->Summary();
    EXPECT_EQ(host->report()->EndedLevels(), 1);
    EXPECT_NE(host->report()->Summary().find("still playing"), std::string::npos)
        << host->report()->Summary();

    // Reopened, the screen's buttons can be pressed again.
    ASSERT_TRUE(WaitForLevel());
    failure = Lose();
    ASSERT_TRUE(failure);
    EXPECT_TRUE(RunUntil([&] { return AutoPlayer::ButtonPoint(*again, at); }, 3));
    EXPECT_EQ(host->report()->EndedLevels(), 2);
}

}  // namespace
}  // namespace sctest
