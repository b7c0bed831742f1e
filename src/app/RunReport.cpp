/*
 * Keeps a record of each level played and turns the records into text. The event that shows a top
 * view appends an entry; later events and the per-frame check write to the newest entry only, so
 * they rely on that event coming first. Showing a top view again, even for the same level number,
 * starts another entry.
 */
#include "app/RunReport.h"

#include <fmt/format.h>

#include "core/EventManager.h"
#include "core/NotificationKey.h"
#include "data/UserInfoManager.h"
#include "gameplay/BallManager.h"
#include "gameplay/LevelManager.h"
#include "gameplay/SceneManager.h"

namespace QVBaseCore {

void RunReport::Awake() {
    EventManager& events = EventManager::instance();
    events.AddObserver(NotificationKey::OnTopViewShow, this, [this](const EventPayload&) {
        SceneManager* scene = SceneManager::Instance();
        // Only the first three fields are given; collected stays at -1 until the top phase ends.
        _levels.push_back({UserInfoManager::instance().CurrentLevel(),
                           scene ? scene->CurrentTop : 0, scene ? scene->CurrentBottom : 0});
    });
    events.AddObserver(NotificationKey::OnTopAllBallCollected, this, [this](const EventPayload&) {
        BallManager* balls = BallManager::Instance();
        if (!_levels.empty() && balls) _levels.back().collected = balls->_hiddenCount;
    });
    events.AddObserver(NotificationKey::OnBallThrowEvent, this, [this](const EventPayload& n) {
        // The payload replaces the score rather than adding to it, so the last one received
        // stands. An event without a value changes nothing.
        if (!_levels.empty() && n) _levels.back().score = *n;
    });
    events.AddObserver(NotificationKey::OnBottomAllBallCollected, this,
                       [this](const EventPayload&) {
                           if (!_levels.empty()) _levels.back().finished = true;
                       });
}

void RunReport::Update() {
    BallManager* balls = BallManager::Instance();
    // Polled, since no event here carries it; once set, the entry's mark stays even if the flag
    // clears.
    if (!_levels.empty() && balls && balls->failedInPlay) _levels.back().failed = true;
}

void RunReport::OnDestroy() {
    // The observers capture this, so they must not outlive the component.
    EventManager::instance().RemoveAllObserver(this);
}

std::string RunReport::StarsText(int score) {
    const LevelManager* levels = LevelManager::Instance();
    if (!levels) return "no stars";
    // Highest threshold first: with thresholds 50, 100 and 150, a score of 112 misses the third,
    // meets the second and gives 2.
    const int stars = score >= levels->mThreeStarScore ? 3
                      : score >= levels->mTwoStarScore ? 2
                      : score >= levels->mOneStarScore ? 1
                                                       : 0;
    return stars == 0 ? "no star (failed)" : fmt::format("{} star{}", stars, stars > 1 ? "s" : "");
}

std::string RunReport::Summary() const {
    if (_levels.empty()) return "  no level was placed\n";
    std::string out;
    for (const Level& l : _levels) {
        out += fmt::format("  level {} (views U{} / L{}): ", l.number, l.top, l.bottom);
        // A negative count also leaves the score out of the line.
        if (l.collected < 0)
            out += "top phase still running";
        else
            out += fmt::format("{} collected, {} counted", l.collected, l.score);
        if (l.failed) out += ", failed in play";
        if (l.finished) out += fmt::format(", ended with {}", StarsText(l.score));
        out += '\n';
    }
    return out;
}

}  // namespace QVBaseCore
