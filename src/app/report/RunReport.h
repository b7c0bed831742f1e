#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace QVBaseCore {

// Follows a run and tells, at the end, what happened in each level played: the record's
// level number, its views, the balls collected in the top view and counted at the bottom,
// the stars or the failure, and the record's rank before and after.
class RunReport : public eng::Component {
  public:
    struct Level {
        int number = 0;          // the progress record's level when its views were shown
        int recordedBefore = 0;  // the record's wins recorded in this run by then
        int top = 0, bottom = 0;
        int collected = -1;  // -1: the top phase didn't end
        int score = 0;
        bool finished = false;   // the bottom count ended
        bool failed = false;     // the level was lost (the failure screen came up)
        bool won = false;        // the score was recorded and the record moved on
        bool restarted = false;  // left before its end (restart)
        int rankBefore = 0, rankAfter = 0;

        bool ended() const { return won || failed; }
    };

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    const std::vector<Level>& levels() const { return _levels; }
    // Levels played to their end, won or lost.
    int EndedLevels() const;
    // One line per level, e.g.
    // "level 4 (views U7 / L2): 57 collected, 112 counted, 1 star, rank 19990 -> 19985" for a
    // level won and recorded; "ended with 1 star" while its result waits, "ended with no star
    // (failed)" lost by its score, "failed in play" lost to a take-away gate, "restarted".
    // The level in play is read from the record as it stands, so a win recorded on the way
    // out (the rank screen losing focus as the run ends) reads as the save holds it.
    std::string Summary() const;

  private:
    // "2 stars" by the level manager's thresholds; below the first, the level is failed.
    static std::string StarsText(int score);
    // Takes the current state of the record and the screens into the last level.
    void Follow();
    // Takes the record's level and rank into `level`, a level still open.
    static void TakeRecord(Level& level);
    // The level in play is lost: the failure flag or the failure screen is up.
    static bool FailureShown();

    std::vector<Level> _levels;
    bool _failureShown = false;  // as the last Follow saw it
};

}  // namespace QVBaseCore
