#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

// The run's trace: JSON lines, one object per event, each with "frame", "time" (game seconds)
// and "kind" plus the fields given. Writing does nothing until a file is opened.
class Trace {
  public:
    // Truncates and opens `path`; false when it can't be opened.
    static bool Open(const std::string& path);
    static void Close();
    static bool Enabled();
    // Writes {"frame":..,"time":..,"kind":kind, ...fields}. `fields` must be an object or null.
    static void Write(std::string_view kind, nlohmann::json fields = nullptr);
};

}  // namespace eng
