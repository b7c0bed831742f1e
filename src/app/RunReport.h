#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace QVBaseCore {

// Follows the event bus through a run and tells, at the end, what happened in each level:
// its views, the balls collected in the top view and the balls counted at the bottom.
class RunReport : public eng::Component {
  public:
    struct Level {
        int number = 0;  // the progress record's level when its views were shown
        int top = 0, bottom = 0;
        int collected = -1;  // -1: the top phase didn't end
        int score = 0;
        bool finished = false;  // the bottom count ended
        bool failed = false;    // a Decrease gate took the last ball before any was counted
    };

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    const std::vector<Level>& levels() const { return _levels; }
    // One line per level, e.g.
    // "level 1 (views U1 / L1): 57 collected, 112 counted, ended with 1 star".
    std::string Summary() const;

  private:
    // "2 stars" by the level manager's thresholds; below the first, the level is failed.
    static std::string StarsText(int score);

    std::vector<Level> _levels;
};

}  // namespace QVBaseCore
