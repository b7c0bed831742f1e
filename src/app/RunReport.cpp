#include "app/RunReport.h"

#include <fmt/format.h>

#include "core/EventManager.h"
#include "core/NotificationKey.h"
#include "gameplay/BallManager.h"
#include "gameplay/SceneManager.h"

namespace QVBaseCore {

void RunReport::Awake() {
    EventManager& events = EventManager::instance();
    events.AddObserver(NotificationKey::OnTopViewShow, this, [this](const EventPayload&) {
        SceneManager* scene = SceneManager::Instance();
        _levels.push_back({scene ? scene->CurrentTop : 0, scene ? scene->CurrentBottom : 0});
    });
    events.AddObserver(NotificationKey::OnTopAllBallCollected, this, [this](const EventPayload&) {
        BallManager* balls = BallManager::Instance();
        if (!_levels.empty() && balls) _levels.back().collected = balls->_hiddenCount;
    });
    events.AddObserver(NotificationKey::OnBallThrowEvent, this, [this](const EventPayload& n) {
        if (!_levels.empty() && n) _levels.back().score = *n;
    });
    events.AddObserver(NotificationKey::OnBottomAllBallCollected, this,
                       [this](const EventPayload&) {
                           if (!_levels.empty()) _levels.back().finished = true;
                       });
}

void RunReport::OnDestroy() { EventManager::instance().RemoveAllObserver(this); }

std::string RunReport::Summary() const {
    if (_levels.empty()) return "  no level was placed\n";
    std::string out;
    for (size_t i = 0; i < _levels.size(); ++i) {
        const Level& l = _levels[i];
        out += fmt::format("  level {} (views U{} / L{}): ", i + 1, l.top, l.bottom);
        out += l.collected < 0 ? "top phase still running"
                               : fmt::format("{} collected, {} counted{}", l.collected, l.score,
                                             l.finished ? ", ended" : "");
        out += '\n';
    }
    return out;
}

}  // namespace QVBaseCore
