#pragma once

#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace QVBaseCore {

// An append-only file of JSON lines, each stamped with the wall-clock time (ISO 8601, UTC,
// milliseconds) and the run's session id. The file survives restarts; when a line would take
// it past `maxBytes`, the file becomes `path + ".1"` (replacing an older one) and a new file
// starts, so at most about twice the limit is ever kept. Safe to call from any thread.
//
// The file only ever holds whole lines: a line that can't be written whole (a full disk) is
// cut back off, and a file found ending mid-line (a run killed or cut short mid-write) has
// that torn tail removed when it is opened. A failure to open, write or rotate is logged
// once with the path and the reason, and the line is dropped; the game goes on.
class JsonLinesLog {
  public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 5u * 1024 * 1024;

    explicit JsonLinesLog(std::string path, std::uintmax_t maxBytes = kDefaultMaxBytes);
    ~JsonLinesLog();
    JsonLinesLog(const JsonLinesLog&) = delete;
    JsonLinesLog& operator=(const JsonLinesLog&) = delete;

    // Writes {"time":..,"session":..,...fields} as one line; `fields` must be an object.
    void Write(const nlohmann::ordered_json& fields);
    const std::string& path() const { return path_; }

    // New for every run of the program: 16 hexadecimal digits.
    static const std::string& SessionId();
    // Now, as "2026-12-24T10:22:05.123Z".
    static std::string Timestamp();

  private:
    bool OpenLocked();
    void CloseLocked();
    // Appends `text` whole, or leaves the file as it was; false on failure.
    bool AppendLocked(const std::string& text);
    void WarnOnce(bool& said, const std::string& what);

    std::string path_;
    std::uintmax_t maxBytes_;
    std::mutex lock_;
    int fd_ = -1;
    std::uintmax_t size_ = 0;
    bool openFailed_ = false;
    bool writeFailed_ = false;
    bool rotateFailed_ = false;
};

}  // namespace QVBaseCore
