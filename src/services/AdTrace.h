#pragma once

#include <optional>
#include <string>

namespace QVBaseCore {

// The "ad" lines of the run's trace: one per advertisement request and per SDK event, with
// "event", "format" ("rewarded", "interstitial" or "banner"), "placement" and "code" (null
// when the event has none). Main thread only.
class AdTrace {
  public:
    static void Write(const std::string& event, const char* format,
                      const std::string& placement = {}, std::optional<int> code = {});
};

}  // namespace QVBaseCore
