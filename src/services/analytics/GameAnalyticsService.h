#pragma once

#include <string>

namespace QVBaseCore {

// The game-analytics service (design events: identifiers of colon-separated parts), as its
// adapter uses it. Implementations accept calls from any thread.
class GameAnalyticsService {
  public:
    virtual ~GameAnalyticsService() = default;
    virtual void Initialize() = 0;
    virtual void AddDesignEvent(const std::string& eventId) = 0;
};

}  // namespace QVBaseCore
