#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace eng {
namespace {

struct LogState {
    std::mutex mutex;
    Log::Level consoleLevel = Log::Level::Info;
    std::ofstream file;
    std::function<void(std::string_view)> errorListener;
    int errorCount = 0;
};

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

}  // namespace

void Log::Write(Level level, std::string_view msg) {
    auto& s = State();
    std::function<void(std::string_view)> listener;
    {
        std::lock_guard lock(s.mutex);
        if (level >= s.consoleLevel) {
            std::cerr << '[' << LevelName(level) << "] " << msg << '\n';
        }
        if (s.file.is_open()) {
            s.file << '[' << LevelName(level) << "] " << msg << '\n';
            s.file.flush();
        }
        if (level == Level::Error) {
            ++s.errorCount;
            listener = s.errorListener;
        }
    }
    if (listener) listener(msg);
}

void Log::SetConsoleLevel(Level level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

bool Log::OpenFile(const std::string& path) {
    std::lock_guard lock(State().mutex);
    State().file.close();
    State().file.open(path, std::ios::app);
    return State().file.is_open();
}

bool Log::OpenFileForRun(const std::string& path) {
    std::lock_guard lock(State().mutex);
    State().file.close();
    // A missing previous log is the first run; any other failure leaves it to be appended to
    // rather than lost.
    const bool rotated = std::rename(path.c_str(), (path + ".1").c_str()) == 0 || errno == ENOENT;
    State().file.open(path, rotated ? std::ios::trunc : std::ios::app);
    return State().file.is_open();
}

void Log::CloseFile() {
    std::lock_guard lock(State().mutex);
    State().file.close();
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
