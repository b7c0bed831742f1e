#include "services/analytics/JsonLinesLog.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <random>

#include "engine/core/Log.h"

namespace QVBaseCore {
namespace fs = std::filesystem;

JsonLinesLog::JsonLinesLog(std::string path, std::uintmax_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {}

const std::string& JsonLinesLog::SessionId() {
    static const std::string id = [] {
        std::random_device device;
        std::uniform_int_distribution<std::uint64_t> any;
        std::mt19937_64 mix((static_cast<std::uint64_t>(device()) << 32) ^ device() ^
                            static_cast<std::uint64_t>(
                                std::chrono::system_clock::now().time_since_epoch().count()));
        return fmt::format("{:016x}", any(mix));
    }();
    return id;
}

std::string JsonLinesLog::Timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900,
                       utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}

bool JsonLinesLog::OpenLocked() {
    if (file_.is_open()) return true;
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    const auto existing = fs::file_size(path_, ec);
    size_ = ec ? 0 : existing;
    file_.open(path_, std::ios::app | std::ios::binary);
    if (!file_ && !failed_) {
        failed_ = true;
        eng::Log::Warning("can't write " + path_ + ": its analytics lines are dropped");
    }
    return file_.is_open();
}

void JsonLinesLog::Write(const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json line;
    line["time"] = Timestamp();
    line["session"] = SessionId();
    for (auto& [k, v] : fields.items()) line[k] = v;
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';

    std::lock_guard guard(lock_);
    if (!OpenLocked()) return;
    if (size_ > 0 && size_ + text.size() > maxBytes_) {
        file_.close();
        std::error_code ec;
        fs::rename(path_, path_ + ".1", ec);
        if (!OpenLocked()) return;
        if (ec) {
            // Said once; the file then goes on growing rather than losing lines.
            if (!rotateFailed_) eng::Log::Warning("can't rotate " + path_ + ": " + ec.message());
            rotateFailed_ = true;
            size_ = 0;
        }
    }
    file_ << text;
    file_.flush();
    size_ += text.size();
}

}  // namespace QVBaseCore
