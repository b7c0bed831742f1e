/*
 * Checks how the scene manager takes a pair of level views from request to play and on to the next
 * pair. The tests set the stored level, then either let the manager load views from disk or hand
 * it views they built themselves, and run frames or seconds so that loads and camera moves can
 * finish. They then compare the flow flags, the camera height, the placed views and the order of
 * the events posted. The stored level and the engine's random generator are shared state, so a
 * test sets them before it asks for a level.
 */
#include "engine/core/Random.h"
#include "gameplay/GameplayFixture.h"
#include "gameplay/SceneManager.h"

namespace gptest {
namespace {

struct SceneManagerTest : GameplayFixture {
    SceneManagerTest() { eng::Resources::SetRoot(BC_TEST_FIXTURES "/gameplay"); }

    // Steps the stored level up through NextLevel until it reaches the one asked for. It can't go
    // back down, so a test that visits several levels has to name them in rising order.
    static void SetLevel(int level) {
        UserInfoManager& user = UserInfoManager::instance();
        while (user.CurrentLevel() < level) user.NextLevel();
    }
    // The camera's height tells which view is framed: 0 for the top view, -12 for the bottom view
    // and -13 for the star show.
    float CameraY() const { return camera->transform().localPosition().y; }
};

TEST_F(SceneManagerTest, ARecordBelowLevelOneStillLoadsViews) {
    for (int stored : {0, -5}) {
        SCOPED_TRACE(stored);
        bctest::WriteFile(fresh.dataDir / "Userinfo.txt",
                          R"({"currentLevel":)" + std::to_string(stored) + "}");
        // Drops the live user record so that the next instance() call reads the file just written.
        // Without this the level already in memory would be checked.
        UserInfoManager::Depose();
        // The record reads a level below 1 as level 1 (the field is damaged).
        ASSERT_EQ(UserInfoManager::instance().CurrentLevel(), 1);
        scene->LoadLevel();
        EXPECT_EQ(scene->CurrentTop, 1);
        EXPECT_EQ(scene->CurrentBottom, 1);
    }
}

// Levels 1 to 3 use the level number for both views. From level 4 on, each load takes two draws
// from the engine's generator.
TEST_F(SceneManagerTest, TheFirstThreeLevelsAreFixedPairsAndLaterOnesDrawFromTheSharedRandom) {
    for (int level = 1; level <= 3; ++level) {
        SetLevel(level);
        scene->LoadLevel();
        EXPECT_EQ(scene->CurrentTop, level);
        EXPECT_EQ(scene->CurrentBottom, level);
    }
    SetLevel(4);
    // The engine's generator and a local one start from the same seed, so the draws can be
    // compared one by one. An extra draw in LoadLevel, or bottom drawn before top, would put the
    // two out of step.
    engine.random().Seed(99);
    eng::Random expected(99);
    for (int i = 0; i < 200; ++i) {
        // No frame runs in this loop: the pair is chosen by the time LoadLevel returns, before any
        // view arrives.
        scene->LoadLevel();
        const int top = expected.Range(1, 16);  // top first, then bottom
        const int bottom = expected.Range(1, 12);
        ASSERT_EQ(scene->CurrentTop, top) << "draw " << i;
        ASSERT_EQ(scene->CurrentBottom, bottom) << "draw " << i;
    }
}

// The levels cover both ways of choosing, 1 and 3 from the fixed pairs and 4 and 9 from the random
// draw, and the views set from outside override both.
TEST_F(SceneManagerTest, ViewsChosenFromOutsideAreShownAtEveryLevel) {
    scene->fixedTop = 12;
    scene->fixedBottom = 7;
    for (int level : {1, 3, 4, 9}) {
        SCOPED_TRACE(level);
        SetLevel(level);
        scene->LoadLevel();
        EXPECT_EQ(scene->CurrentTop, 12);
        EXPECT_EQ(scene->CurrentBottom, 7);
    }
}

TEST_F(SceneManagerTest, TheLoadedViewsArePlacedUnderTheirParentsAndTheLevelShows) {
    SetLevel(2);
    scene->Init();
    // Init only asks for the views. They arrive during the frames that follow, so the flag is
    // still false here.
    EXPECT_FALSE(scene->isTopLoadSuccess);
    Frames(5);
    ASSERT_TRUE(scene->isLevelReady());
    eng::GameObject* top = scene->PlacedTopView();
    eng::GameObject* bottom = scene->PlacedBottomView();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(top->name(), "Level-U2");
    EXPECT_EQ(bottom->name(), "Level-L2");
    EXPECT_EQ(top->parent(), &levels->mTopView->gameObject());
    EXPECT_EQ(bottom->parent(), &levels->mBottmView->gameObject());
    EXPECT_FLOAT_EQ(top->transform().localPosition().x, 0);
    EXPECT_FLOAT_EQ(bottom->transform().localPosition().y, 0);

    auto* topBase = top->GetComponent<LevelTopBase>();
    EXPECT_EQ(cups->mLevelTopItem.Get(), topBase);
    EXPECT_EQ(cups->mLevelBottomItem.Get(), bottom->GetComponent<LevelBottomBase>());
    // The top phase starts with the shooting cup in hand, while the top cup is held as collected
    // until the camera moves down.
    EXPECT_EQ(cups->mCurrentCup.Get(), topBase->mShootCup.Get());
    EXPECT_TRUE(topBase->mTopCup->_isCollected);
    // Comparing the whole list also proves that the count is posted once, though two views
    // arrived.
    EXPECT_EQ(events.Values(NotificationKey::OnBallShootCountChange), std::vector<int>{42});
    ASSERT_NE(cups->mLevelBottomItem->mCheck.Get(), nullptr) << "looked up when the view starts";
}

TEST_F(SceneManagerTest, NothingShowsUntilBothViewsAreInPlaceWhicheverComesFirst) {
    SetLevel(2);
    for (bool bottomFirst : {false, true}) {
        SCOPED_TRACE(bottomFirst);
        events.Clear();
        // The camera starts away from 0, so the rise to the top view checked below is a real move.
        camera->transform().SetLocalPosition({0.5f, -7, -10});
        scene->Flow().OnMoveDown();  // the last level ended in the bottom view
        scene->Flow().OnCameraDown();
        TopView top = MakeTopView(7);
        BottomView bottom = MakeBottomView();
        // A top view is announced with 2100 plus its number, so with CurrentTop at 1 the manager
        // accepts 2101.
        scene->CurrentTop = 1;
        scene->CurrentBottom = 1;
        scene->Flow().OnLevelEnd();
        scene->Flow().OnLoadLevel();
        if (bottomFirst)
            PlaceBottom(bottom);
        else
            scene->OnTopViewLoadSuccess(2101, top.root, {});
        // With one view in place nothing may be posted yet, or listeners would look for a partner
        // that isn't there.
        EXPECT_TRUE(events.posts.empty());
        EXPECT_FALSE(scene->isBegin);
        if (bottomFirst)
            scene->OnTopViewLoadSuccess(2101, top.root, {});
        else
            PlaceBottom(bottom);

        EXPECT_TRUE(scene->isBegin);
        EXPECT_TRUE(scene->CurrentIsTop);
        // The order counts as well as the content: the view shows first, then the three counters
        // get their starting values.
        EXPECT_EQ(events.Names(),
                  (std::vector<std::string>{"OnTopViewShow", "OnBallShootCountChange",
                                            "OnBallTopCountChange", "OnBallThrowEvent"}));
        EXPECT_EQ(events.Values(NotificationKey::OnBallShootCountChange), std::vector<int>{7});
        EXPECT_EQ(events.Values(NotificationKey::OnBallTopCountChange), std::vector<int>{0});
        EXPECT_EQ(events.Values(NotificationKey::OnBallThrowEvent), std::vector<int>{0});
        Seconds(0.6);
        EXPECT_FLOAT_EQ(CameraY(), 0) << "risen to the top view";
        // The pair this asks for has to land before the second pass clears the event list, or its
        // posts would be counted there.
        scene->OnGameEnd();
        Frames(5);  // the next pair (level 2) arrives
    }
}

TEST_F(SceneManagerTest, ViewsOfAnEndedLevelThatArriveLateAreNotPlaced) {
    // Level 2 ends (restart) twice while its views load: two copies of each are in flight.
    SetLevel(2);
    // Level 2 is a fixed pair, so the request that was given up and the new one ask for the same
    // views. The view number alone can't tell the copies apart.
    scene->LoadLevel();
    scene->OnGameEnd();
    Frames(5);
    ASSERT_TRUE(scene->isLevelReady());
    int views = 0;
    // Counting the children of both parents would reveal a second copy left in the scene, which
    // the manager's own references wouldn't show.
    for (eng::Transform* parent : {levels->mTopView.Get(), levels->mBottmView.Get()})
        views += static_cast<int>(parent->gameObject().childCount());
    EXPECT_EQ(views, 2) << "one top view and one bottom view";
    EXPECT_EQ(cups->mLevelBottomItem.Get(),
              scene->PlacedBottomView()->GetComponent<LevelBottomBase>());

    // A view requested for some other pair is thrown away.
    TopView stray = MakeTopView();
    // CurrentTop is 2 here, so the stray carries 2100 + 2 + 1 = 2103 where 2102 is expected.
    scene->OnTopViewLoadSuccess(2100 + scene->CurrentTop + 1, stray.root, {});
    EXPECT_FALSE(stray.root->IsAlive());
    EXPECT_EQ(cups->mLevelTopItem.Get(), scene->PlacedTopView()->GetComponent<LevelTopBase>());
}

TEST_F(SceneManagerTest, MovingDownCarriesTheCollectingCupIntoTheBottomView) {
    Level level = PlaceLevel();
    Seconds(0.6);
    events.Clear();
    // Marks a drop first, so that the check after the move shows the mark being cleared.
    scene->Flow().OnDropAsked();
    scene->MoveCamearToBotoom();
    EXPECT_FALSE(scene->CurrentIsTop);
    EXPECT_FALSE(scene->isOnDrop);
    EXPECT_TRUE(scene->isOnMoveAnimation);
    EXPECT_EQ(events.Names(), std::vector<std::string>{"OnBottomViewShow"});
    EXPECT_EQ(cups->mCurrentCup.Get(), level.top.collect);
    EXPECT_FALSE(level.top.collect->_isCollected);
    EXPECT_EQ(level.top.collect->gameObject()->tag(), "Cup");

    // The move is still running after 0.4 s and finished by 0.55 s, which is why other tests wait
    // 0.6 s for the camera.
    Seconds(0.4);
    EXPECT_TRUE(scene->isOnMoveAnimation);
    Seconds(0.15);
    EXPECT_FALSE(scene->isOnMoveAnimation);
    EXPECT_FLOAT_EQ(CameraY(), -12);
    EXPECT_FLOAT_EQ(camera->transform().localPosition().x, 0.5f) << "only the height moves";
    EXPECT_FLOAT_EQ(camera->transform().localPosition().z, -10);
    EXPECT_FLOAT_EQ(level.top.collect->transform().position().y,
                    level.bottom.base->mCupPos->position().y);

    scene->MoveCameraToStarShow();
    Seconds(0.6);
    EXPECT_FLOAT_EQ(CameraY(), -13);
    EXPECT_FALSE(scene->CurrentIsTop);
    scene->MoveCameraToTop();
    // CurrentIsTop changes as soon as the move is asked for, before the camera gets there.
    EXPECT_TRUE(scene->CurrentIsTop);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(CameraY(), 0);
}

TEST_F(SceneManagerTest, ADropIsTakenOncePerView) {
    Level level = PlaceLevel(3);
    scene->BeginDrop();
    Seconds(0.4);
    EXPECT_TRUE(balls->isOnShoot);
    // Sets the tipped cup upright by hand. A second tip would turn it again and show in the angle.
    level.top.shoot->transform().SetLocalEulerAngles({});
    scene->BeginDrop();
    Seconds(0.4);
    EXPECT_FLOAT_EQ(level.top.shoot->transform().localEulerAngles().y, 0) << "not tipped again";
    Seconds(1);

    // Loops over a copy, because recycling a ball may change the list of balls in play. Once the
    // last one has left play, the top phase ends and the view moves down.
    for (auto& b : std::vector<eng::Ref<Ball>>(balls->_onUseBalls))
        balls->OnBallRecircle(RecircleType::LeftPlay, *b);
    ASSERT_FALSE(scene->CurrentIsTop) << "the top phase ended";
    scene->BeginDrop();
    Seconds(0.4);
    // Moving down cleared the drop mark, so the collecting cup can be tipped in its turn, to 90
    // degrees about y.
    EXPECT_NEAR(level.top.collect->transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_TRUE(balls->isOnShoot) << "pouring the three collected balls";
    Seconds(0.5);
    EXPECT_EQ(balls->InPlayCount(), 3u);
}

// A view authored to fire no ball would never end its top phase: it fires the default count
// instead, says so naming the view, and the level plays on to the bottom view.
TEST_F(SceneManagerTest, AViewThatWouldFireNoBallIsMadePlayableWhenPlaced) {
    for (const int authored : {0, -7}) {
        SCOPED_TRACE(authored);
        // A new capture for each pass, so the single expected message is counted for this authored
        // value alone.
        bctest::LogCapture log;
        Level level = PlaceLevel(authored);
        EXPECT_EQ(level.top.shoot->ShootCount, CupShoot::kDefaultShootCount);
        EXPECT_EQ(log.Matching("TopView-test: ShootCount " + std::to_string(authored) +
                               " fires no ball; firing 100 instead")
                      .size(),
                  1u);
        EXPECT_EQ(events.Values(NotificationKey::OnBallShootCountChange).back(), 100);
        scene->BeginDrop();
        Seconds(0.5);
        ASSERT_TRUE(balls->isOnShoot);
        // Time enough for all 100 balls to be fired. Shooting has to be over before the balls are
        // recycled, so that the last one can end the top phase.
        Seconds(11);
        EXPECT_FALSE(balls->isOnShoot);
        for (auto& b : std::vector<eng::Ref<Ball>>(balls->_onUseBalls))
            balls->OnBallRecircle(RecircleType::LeftPlay, *b);
        EXPECT_FALSE(scene->CurrentIsTop) << "the top phase ended";
        scene->OnGameEnd();
        Frames(2);
        events.Clear();
    }
}

TEST_F(SceneManagerTest, EndingALevelClearsItAndLoadsTheNextPair) {
    SetLevel(2);
    PlaceLevel();
    scene->Flow().OnMoveDown();
    scene->Flow().OnCameraDown();
    scene->BeginDrop();
    // Starts a shot of 50 so that the level ends with balls in play and more still to come; both
    // have to be gone afterwards.
    balls->BenginLevel(50);
    Seconds(0.5);
    events.Clear();

    scene->OnGameEnd();
    EXPECT_FALSE(scene->isBegin);
    EXPECT_FALSE(scene->isOnDrop);
    EXPECT_EQ(cups->mLevelTopItem.Get(), nullptr);
    EXPECT_EQ(cups->mCurrentCup.Get(), nullptr);
    EXPECT_EQ(balls->InPlayCount(), 0u);
    EXPECT_FALSE(balls->isOnShoot);
    EXPECT_FALSE(scene->CurrentIsTop) << "kept until the next views are in place";
    EXPECT_FALSE(scene->isLevelReady());
    scene->BeginDrop();  // between levels: marked, nothing to tip
    EXPECT_TRUE(scene->isOnDrop);

    Frames(5);
    ASSERT_TRUE(scene->isLevelReady());
    EXPECT_EQ(scene->PlacedTopView()->name(), "Level-U2");
    EXPECT_TRUE(scene->CurrentIsTop);
    EXPECT_EQ(events.Count(NotificationKey::OnTopViewShow), 1);
    // The tap made while loading doesn't lock the new level: its cup can be dropped.
    EXPECT_FALSE(scene->isOnDrop);
    // Had the mark from the earlier tap survived, this call would be ignored, since a view takes
    // one drop.
    scene->BeginDrop();
    Seconds(0.4);
    EXPECT_TRUE(balls->isOnShoot);
}

}  // namespace
}  // namespace gptest
