#include "engine/core/Log.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <vector>

#include "engine/core/Printable.h"

namespace eng {
namespace {

struct LogState {
    std::mutex mutex;
    Log::Level consoleLevel = Log::Level::Warning;
    std::ofstream file;
    std::string pendingRun;           // a run's log waiting for its first line
    std::vector<std::string> header;  // timestamped, written ahead of the first line
    std::function<void(std::string_view)> errorListener;
    int errorCount = 0;
};

// A function-local static is built on first use, and only once even across threads, so logging
// works during the construction of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(Log::Level level) {
    switch (level) {
        case Log::Level::Info:
            return "info";
        case Log::Level::Warning:
            return "warning";
        case Log::Level::Error:
            return "error";
    }
    return "?";
}

std::string FileLine(Log::Level level, std::string_view msg) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Both parts of the stamp come from the same clock reading, so they can't disagree around a
    // second's change: 1700000000123 ms leaves 123.
    const long long ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
    ::localtime_r(&seconds, &local);
    char stamp[40];
    const size_t n = std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    // Continues at the n characters strftime wrote, over its terminator; 7 ms is padded to ".007".
    std::snprintf(stamp + n, sizeof stamp - n, ".%03lld", ms);
    std::string line = stamp;
    line += " [";
    line += LevelName(level);
    line += "] ";
    line += msg;
    line += '\n';
    return line;
}

// Rotates the previous run's log and opens the new one; called with the lock held.
void OpenPendingRun(LogState& s) {
    const std::string path = std::move(s.pendingRun);
    // A moved-from string has unspecified content, so it is cleared explicitly. Empty means no run
    // is waiting, and a failed open is therefore not tried again at the next line.
    s.pendingRun.clear();
    // A missing previous log is the first run; any other failure leaves it to be appended to
    // rather than lost.
    const bool rotated = std::rename(path.c_str(), (path + ".1").c_str()) == 0 || errno == ENOENT;
    s.file.open(path, rotated ? std::ios::trunc : std::ios::app);
    if (!s.file.is_open()) std::cerr << "[warning] can't open the log file " << path << '\n';
}

}  // namespace

void Log::Write(Level level, std::string_view text) {
    // One message, one line: a newline in a path or a player's file must not start a fake one.
    const std::string printable = Printable(text);
    const std::string_view msg = printable;
    auto& s = State();
    std::function<void(std::string_view)> listener;
    {
        std::lock_guard lock(s.mutex);
        if (level >= s.consoleLevel) {
            std::cerr << '[' << LevelName(level) << "] " << msg << '\n';
        }
        if (!s.pendingRun.empty()) OpenPendingRun(s);
        if (s.file.is_open()) {
            for (const std::string& line : s.header) s.file << line;
            s.header.clear();
            s.file << FileLine(level, msg);
            s.file.flush();
        }
        if (level == Level::Error) {
            ++s.errorCount;
            listener = s.errorListener;
        }
    }
    if (listener) listener(msg);
}

void Log::Header(std::string_view msg) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Once the run has written lines, the header joins them at once.
    if (s.file.is_open() && s.pendingRun.empty()) {
        s.file << FileLine(Level::Info, msg);
        s.file.flush();
    } else {
        // Lines also wait here when no file is open at all, and go into whichever file receives
        // the next written line.
        s.header.push_back(FileLine(Level::Info, msg));
    }
}

void Log::SetConsoleLevel(Level level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

bool Log::OpenFile(const std::string& path) {
    std::lock_guard lock(State().mutex);
    // Closing a stream that has no file sets its fail bit; a successful open clears it again.
    State().file.close();
    State().pendingRun.clear();
    State().file.open(path, std::ios::app);
    return State().file.is_open();
}

bool Log::OpenFileForRun(const std::string& path) {
    std::lock_guard lock(State().mutex);
    State().file.close();
    State().pendingRun.clear();
    const std::filesystem::path dir = std::filesystem::path(path).parent_path();
    // Renaming and creating files need write and search permission on the folder. A bare file name
    // has an empty parent, which stands for the current folder.
    if (::access(dir.empty() ? "." : dir.c_str(), W_OK | X_OK) != 0) return false;
    State().pendingRun = path;
    return true;
}

void Log::CloseFile() {
    std::lock_guard lock(State().mutex);
    State().file.close();
    State().pendingRun.clear();
    // Unwritten header lines are dropped too, or they would turn up in the next file opened.
    State().header.clear();
}

void Log::SetErrorListener(std::function<void(std::string_view)> listener) {
    std::lock_guard lock(State().mutex);
    State().errorListener = std::move(listener);
}

int Log::ErrorCount() {
    std::lock_guard lock(State().mutex);
    return State().errorCount;
}

}  // namespace eng
