#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

// The run's trace: JSON lines, one object per event, each with "frame", "time" (game seconds)
// and "kind" plus the fields given. Writing does nothing until a file is opened. Each line is
// written as it comes; the first failed write (a full disk) is kept in Error() and no further
// lines are written.
class Trace {
  public:
    // Truncates and opens `path`; false when it can't be opened (Error() says why).
    static bool Open(const std::string& path);
    // True when every line of the file was written.
    static bool Close();
    static bool Enabled();
    // Why the trace file couldn't be opened or written, or empty.
    static std::string Error();
    // Writes {"frame":..,"time":..,"kind":kind, ...fields}. `fields` must be an object or null.
    static void Write(std::string_view kind, nlohmann::json fields = nullptr);
};

}  // namespace eng
