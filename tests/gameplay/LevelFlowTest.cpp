/*
 * Replays short scripts of level events on a LevelFlow and compares the stage and flags they leave
 * behind with a table of expected values. Apply turns each scripted step into one LevelFlow call,
 * and the test checks the flow only after the last step, so a wrong state in the middle of a
 * script shows only if it lasts to the end. No engine or scene is involved.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/LevelFlow.h"

namespace gptest {
namespace {

using QVBaseCore::LevelFlow;
using Stage = LevelFlow::Stage;

enum class Step { Load, Top, Bottom, Ready, Rise, Drop, Down, CameraDown, End };

// Adds to dropsTaken and never resets it, so the caller sets it to zero before a script. The
// switch has no default: a new Step without a case here would change nothing in the flow.
void Apply(LevelFlow& flow, Step step, int& dropsTaken) {
    switch (step) {
        case Step::Load:
            flow.OnLoadLevel();
            break;
        case Step::Top:
            flow.OnViewPlaced(true);
            break;
        case Step::Bottom:
            flow.OnViewPlaced(false);
            break;
        case Step::Ready:
            flow.OnLevelReady();
            break;
        case Step::Rise:
            flow.OnRiseToTop();
            break;
        case Step::Drop:
            // An accepted drop adds 1 and a refused one 0: the "one drop per view" row asks twice
            // and expects 1.
            dropsTaken += flow.OnDropAsked();
            break;
        case Step::Down:
            flow.OnMoveDown();
            break;
        case Step::CameraDown:
            flow.OnCameraDown();
            break;
        case Step::End:
            flow.OnLevelEnd();
            break;
    }
}

// The parts of the flow overlap the way a level's life makes them: a tap while loading, a
// level ended while the camera still moves down, the side kept while the next level loads.
TEST(LevelFlowTest, EachRunOfEventsEndsInItsStageWithItsFlags) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        Stage stage;
        // Rows fill these by position, so two swapped flags still compile and would test the wrong
        // thing.
        bool top, moving, drop, begun;
        // Total over the whole script, not per view: one drop at the top and one at the bottom
        // make 2.
        int dropsTaken;
    };
    using enum Step;
    // Stage and flags are listed separately because they can differ: in the "next level rises" row
    // the side is already top while the stage is still MovingDown, until CameraDown turns it into
    // TopWaiting.
    const Case cases[] = {
        {"new", {}, Stage::Loading, true, false, false, false, 0},
        {"bottom view first: still loading",
         {Load, Bottom},
         Stage::Loading,
         true,
         false,
         false,
         false,
         0},
        {"a tap while loading doesn't lock the new level",
         {Load, Drop, Bottom, Top, Ready, Rise},
         Stage::TopWaiting,
         true,
         false,
         false,
         true,
         1},
        {"one drop per view",
         {Load, Top, Bottom, Ready, Rise, Drop, Drop},
         Stage::TopDropping,
         true,
         false,
         true,
         true,
         1},
        {"moving down clears the drop",
         {Load, Top, Bottom, Ready, Rise, Drop, Down},
         Stage::MovingDown,
         false,
         true,
         false,
         true,
         1},
        {"the bottom view takes its own drop",
         {Load, Top, Bottom, Ready, Rise, Drop, Down, CameraDown, Drop},
         Stage::BottomDropping,
         false,
         false,
         true,
         true,
         2},
        {"ended and reloading keeps the side",
         {Load, Top, Bottom, Ready, Rise, Down, CameraDown, Drop, End, Load},
         Stage::Loading,
         false,
         false,
         false,
         false,
         1},
        {"the next level rises while the move down still runs",
         {Load, Top, Bottom, Ready, Rise, Down, End, Load, Top, Bottom, Ready, Rise},
         Stage::MovingDown,
         true,
         true,
         false,
         true,
         0},
        {"... and is waiting for its drop once the move is over",
         {Load, Top, Bottom, Ready, Rise, Down, End, Load, Top, Bottom, Ready, Rise, CameraDown},
         Stage::TopWaiting,
         true,
         false,
         false,
         true,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new flow for each row keeps rows independent; the row without steps checks the state
        // right after construction.
        LevelFlow flow;
        int dropsTaken = 0;
        for (Step step : c.steps) Apply(flow, step, dropsTaken);
        EXPECT_EQ(flow.stage(), c.stage);
        EXPECT_EQ(flow.CurrentIsTop(), c.top);
        EXPECT_EQ(flow.isOnMoveAnimation(), c.moving);
        EXPECT_EQ(flow.isOnDrop(), c.drop);
        EXPECT_EQ(flow.isBegin(), c.begun);
        EXPECT_EQ(dropsTaken, c.dropsTaken);
    }
}

}  // namespace
}  // namespace gptest
