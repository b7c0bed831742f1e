/*
 * Keeps one entry per level shown during a run and turns the entries into text at the end. Game
 * events open an entry and fill in its counts, while Update polls each frame for what is read from
 * state: a failure beginning, a win reaching the record, a rank change. Only the last entry is
 * ever changed, and once it is won, failed or restarted its outcome is settled.
 */
#include "app/report/RunReport.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/EventManager.h"
#include "core/NotificationKey.h"
#include "data/UserInfoManager.h"
#include "gameplay/BallManager.h"
#include "gameplay/LevelManager.h"
#include "gameplay/SceneManager.h"
#include "ui/UIManager.h"

namespace QVBaseCore {

void RunReport::Awake() {
    EventManager& events = EventManager::instance();
    events.AddObserver(NotificationKey::OnTopViewShow, this, [this](const EventPayload&) {
        // Must come before the new entry is added, so that a win or failure since the last frame
        // goes to the old level; only if that leaves it open is it marked as restarted.
        Follow();
        if (!_levels.empty() && !_levels.back().ended()) _levels.back().restarted = true;
        SceneManager* scene = SceneManager::Instance();
        const UserInfoManager& record = UserInfoManager::instance();
        Level level;
        // A failure screen still sliding out belongs to the level before.
        _failureShown = FailureShown();
        level.number = record.CurrentLevel();
        level.recordedBefore = record.LevelsRecorded();
        level.top = scene ? scene->CurrentTop : 0;
        level.bottom = scene ? scene->CurrentBottom : 0;
        // Both start equal, so a level that changes nothing prints the same rank on each side of
        // the arrow.
        level.rankBefore = level.rankAfter = record.Rank();
        _levels.push_back(level);
    });
    events.AddObserver(NotificationKey::OnTopAllBallCollected, this, [this](const EventPayload&) {
        BallManager* balls = BallManager::Instance();
        if (!_levels.empty() && balls) _levels.back().collected = balls->_hiddenCount;
    });
    events.AddObserver(NotificationKey::OnBallThrowEvent, this, [this](const EventPayload& n) {
        // Each event overwrites the score, so the last value sent stands; an event without a
        // payload leaves it alone.
        if (!_levels.empty() && n) _levels.back().score = *n;
    });
    events.AddObserver(NotificationKey::OnBottomAllBallCollected, this,
                       [this](const EventPayload&) {
                           if (!_levels.empty()) _levels.back().finished = true;
                       });
}

void RunReport::Update() {
    Follow();
}

bool RunReport::FailureShown() {
    BallManager* balls = BallManager::Instance();
    UIManager* ui = UIManager::Instance();
    // Lost in play, or by its score (the star show hands over to the failure screen).
    return (balls && balls->failedInPlay) || (ui && ui->IsOpen(UIType::FailureUI));
}

void RunReport::Follow() {
    if (_levels.empty()) return;
    // Only a failure that begins during the level is its own.
    const bool failure = FailureShown();
    // Only the change from not shown to shown counts: a screen already up when the level began
    // gives no failure until it has gone and come back.
    const bool failedNow = failure && !_failureShown;
    // Updated before the return below, so the state stays current even after the level has ended.
    _failureShown = failure;
    Level& l = _levels.back();
    if (l.ended() || l.restarted) return;
    // Set before TakeRecord, which then returns at once: a level failed in this frame can't also
    // be taken as won, and keeps the rank last seen.
    if (failedNow) l.failed = true;
    TakeRecord(l);
}

// The win and the rank are taken in the same call, because the next call finds the level ended and
// changes nothing.
void RunReport::TakeRecord(Level& level) {
    if (level.ended() || level.restarted) return;
    const UserInfoManager& record = UserInfoManager::instance();
    // Counted, not read off the level number, which stops rising at its limit.
    if (record.LevelsRecorded() > level.recordedBefore) level.won = true;
    level.rankAfter = record.Rank();
}

void RunReport::OnDestroy() {
    // The observers capture this object, so they must not outlive it.
    EventManager::instance().RemoveAllObserver(this);
}

int RunReport::EndedLevels() const {
    return static_cast<int>(
        std::count_if(_levels.begin(), _levels.end(), [](const Level& l) { return l.ended(); }));
}

std::string RunReport::StarsText(int score) {
    const LevelManager* levels = LevelManager::Instance();
    if (!levels) return "no stars";
    // Tested from the highest threshold down, so the first match is the best one: with thresholds
    // 50, 80 and 100, a score of 85 gives 2 stars.
    const int stars = score >= levels->mThreeStarScore ? 3
                      : score >= levels->mTwoStarScore ? 2
                      : score >= levels->mOneStarScore ? 1
                                                       : 0;
    return stars == 0 ? "no star (failed)" : fmt::format("{} star{}", stars, stars > 1 ? "s" : "");
}

std::string RunReport::Summary() const {
    if (_levels.empty()) return "  no level was placed\n";
    std::string out;
    for (size_t i = 0; i < _levels.size(); ++i) {
        // A copy, so the update below affects only the text and the stored entry stays as it was.
        Level l = _levels[i];
        // Only the last level can still change: since the last frame, the way out may have
        // recorded its win.
        if (i + 1 == _levels.size()) TakeRecord(l);
        out += fmt::format("  level {} (views U{} / L{}): ", l.number, l.top, l.bottom);
        if (l.collected < 0)
            out += "top phase still running";
        else
            out += fmt::format("{} collected, {} counted", l.collected, l.score);
        // The order matters, as several flags can be set at once: a won level may also be
        // finished, and one lost by its score may be both finished and failed, in which case it
        // reads "ended with no star (failed)".
        if (l.won)
            out += ", " + StarsText(l.score);
        else if (l.finished)
            out += fmt::format(", ended with {}", StarsText(l.score));
        else if (l.failed)
            out += ", failed in play";
        else if (l.restarted)
            out += ", restarted";
        else
            out += ", still playing";
        out += fmt::format(", rank {} -> {}\n", l.rankBefore, l.rankAfter);
    }
    return out;
}

}  // namespace QVBaseCore
