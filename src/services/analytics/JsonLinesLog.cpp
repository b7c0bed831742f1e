#include "services/analytics/JsonLinesLog.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/FileUtil.h"

namespace QVBaseCore {
namespace fs = std::filesystem;

JsonLinesLog::JsonLinesLog(std::string path, std::uintmax_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {}

const std::string& JsonLinesLog::SessionId() {
    static const std::string id = [] {
        std::random_device device;
        std::uniform_int_distribution<std::uint64_t> any;
        // The clock is mixed in as well, so the seed still varies between runs where random_device
        // gives a repeatable sequence.
        std::mt19937_64 mix((static_cast<std::uint64_t>(device()) << 32) ^ device() ^
                            static_cast<std::uint64_t>(
                                std::chrono::system_clock::now().time_since_epoch().count()));
        return fmt::format("{:016x}", any(mix));
    }();
    return id;
}

std::string JsonLinesLog::Timestamp() {
    using namespace std::chrono;
    // Seconds and milliseconds come from the same reading of the clock; two readings could
    // straddle a second and give a time that never was.
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900,
                       utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}

JsonLinesLog::~JsonLinesLog() {
    CloseLocked();
}

// `said` is one of the failure flags, kept by the caller, so each kind of failure is silenced
// separately.
void JsonLinesLog::WarnOnce(bool& said, const std::string& what) {
    if (said) return;
    said = true;
    eng::Log::Warning(what + ": its analytics lines are dropped");
}

void JsonLinesLog::CloseLocked() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool JsonLinesLog::OpenLocked() {
    if (fd_ >= 0) return true;
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    // O_APPEND: each line lands whole at the end, wherever another writer left it. Never
    // through a link: the mending below would cut another file's last line.
    std::string error;
    fd_ = eng::FileUtil::OpenInPlace(path_, O_RDWR | O_APPEND | O_CREAT, 0666, error);
    struct stat st {};
    if (fd_ < 0) {
        WarnOnce(openFailed_, "can't open " + path_ + ": " + error);
        return false;
    }
    if (::fstat(fd_, &st) != 0) {
        WarnOnce(openFailed_, "can't open " + path_ + ": " + std::strerror(errno));
        CloseLocked();
        return false;
    }
    // Find the end of the last whole line: whatever follows it is a line cut short.
    off_t end = st.st_size;
    char chunk[4096];
    while (end > 0) {
        const off_t from = std::max<off_t>(0, end - static_cast<off_t>(sizeof chunk));
        const ssize_t n = ::pread(fd_, chunk, static_cast<size_t>(end - from), from);
        if (n != end - from) {
            WarnOnce(openFailed_, "can't read " + path_ + ": " +
                                      (n < 0 ? std::strerror(errno) : "it changed while read"));
            CloseLocked();
            return false;
        }
        const auto rend = std::make_reverse_iterator(chunk);
        const auto nl = std::find(std::make_reverse_iterator(chunk + n), rend, '\n');
        if (nl != rend) {
            end = from + (nl.base() - chunk);
            break;
        }
        end = from;
    }
    if (end != st.st_size && ::ftruncate(fd_, end) != 0) {
        WarnOnce(openFailed_,
                 "can't mend the torn last line of " + path_ + ": " + std::strerror(errno));
        CloseLocked();
        return false;
    }
    if (end != st.st_size)
        eng::Log::Warning(
            fmt::format("{} ended in a line cut short: its last {} bytes were removed", path_,
                        st.st_size - end));
    size_ = static_cast<std::uintmax_t>(end);
    return true;
}

bool JsonLinesLog::AppendLocked(const std::string& text) {
    // One write of the whole line: with O_APPEND it can't interleave with another writer's.
    // Only a short write (a full disk) needs a second one, and leaves a part to cut off.
    size_t written = 0;
    off_t end = -1;
    while (written < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            // A part of a line is no line: cut it back off, unless someone wrote after it.
            struct stat st {};
            if (written > 0 && !(end >= 0 && ::fstat(fd_, &st) == 0 && st.st_size == end &&
                                 ::ftruncate(fd_, end - static_cast<off_t>(written)) == 0))
                CloseLocked();  // mended at open
            WarnOnce(writeFailed_, "can't write " + path_ + ": " + std::strerror(error));
            return false;
        }
        written += static_cast<size_t>(n);
        end = ::lseek(fd_, 0, SEEK_CUR);  // after an appending write: the end of our bytes
    }
    size_ = end >= 0 ? static_cast<std::uintmax_t>(end) : size_ + text.size();
    writeFailed_ = false;  // it works again: a later failure is news
    return true;
}

void JsonLinesLog::Write(const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json line;
    line["time"] = Timestamp();
    line["session"] = SessionId();
    // Insertion order is kept, so the stamps come first. A field called "time" or "session" would
    // replace the stamp's value in place.
    for (auto& [k, v] : fields.items()) line[k] = v;
    // Invalid UTF-8 is replaced instead of throwing, and newlines inside strings are escaped, so a
    // record stays on one line.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';

    std::lock_guard guard(lock_);
    if (!OpenLocked()) return;
    // With a limit of 100 and 90 bytes held, a line of 10 still fits and one of 11 rotates. An
    // empty file is never rotated, so a line longer than the limit is still written. After a
    // failed rename, this object doesn't try again.
    if (size_ > 0 && size_ + text.size() > maxBytes_ && !rotateFailed_) {
        CloseLocked();
        const std::string older = path_ + ".1";
        std::error_code ec;
        fs::rename(path_, older, ec);
        if (ec) {
            // Said once; the file then goes on growing rather than losing lines.
            eng::Log::Warning("can't rotate " + path_ + " to " + older + ": " + ec.message() +
                              "; the file goes on growing");
            rotateFailed_ = true;
        }
        // Opens a new file after a successful rename, or the same one again after a failed rename.
        if (!OpenLocked()) return;
    }
    AppendLocked(text);
}

}  // namespace QVBaseCore
