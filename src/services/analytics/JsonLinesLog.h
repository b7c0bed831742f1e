#pragma once

#include <cstdint>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace QVBaseCore {

// An append-only file of JSON lines, each stamped with the wall-clock time (ISO 8601, UTC,
// milliseconds) and the run's session id. The file survives restarts; when a line would take
// it past `maxBytes`, the file becomes `path + ".1"` (replacing an older one) and a new file
// starts, so at most about twice the limit is ever kept. Safe to call from any thread: each
// line is written whole under the log's lock. Write failures are logged once and the line is
// dropped; the game goes on.
class JsonLinesLog {
  public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 5u * 1024 * 1024;

    explicit JsonLinesLog(std::string path, std::uintmax_t maxBytes = kDefaultMaxBytes);

    // Writes {"time":..,"session":..,...fields} as one line; `fields` must be an object.
    void Write(const nlohmann::ordered_json& fields);
    const std::string& path() const { return path_; }

    // New for every run of the program: 16 hexadecimal digits.
    static const std::string& SessionId();
    // Now, as "2026-12-24T10:22:05.123Z".
    static std::string Timestamp();

  private:
    bool OpenLocked();

    std::string path_;
    std::uintmax_t maxBytes_;
    std::mutex lock_;
    std::ofstream file_;
    std::uintmax_t size_ = 0;
    bool failed_ = false;
    bool rotateFailed_ = false;
};

}  // namespace QVBaseCore
