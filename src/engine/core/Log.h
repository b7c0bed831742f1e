#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

// The engine log: every line goes to stderr (at or above the console level) and, once a file
// is opened, to that file as well. Errors are also handed to the listener (the trace uses it).
class Log {
  public:
    enum class Level { Info = 0, Warning = 1, Error = 2 };

    static void Info(std::string_view msg) { Write(Level::Info, msg); }
    static void Warning(std::string_view msg) { Write(Level::Warning, msg); }
    static void Error(std::string_view msg) { Write(Level::Error, msg); }
    static void Write(Level level, std::string_view msg);

    // Lines below this level are kept out of stderr (they still reach the file). Default Info.
    static void SetConsoleLevel(Level level);
    // Appends to `path`; returns false (and keeps logging to stderr only) when it can't be opened.
    static bool OpenFile(const std::string& path);
    // The log of one run: an existing `path` (the previous run's) becomes `path` + ".1",
    // replacing the one before, and `path` starts empty. Returns false like OpenFile.
    static bool OpenFileForRun(const std::string& path);
    static void CloseFile();
    // Called for every line at Error level, after it is written. Pass {} to remove.
    static void SetErrorListener(std::function<void(std::string_view)> listener);
    // Number of Error lines written since start (tests read it).
    static int ErrorCount();
};

}  // namespace eng
