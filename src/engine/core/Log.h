#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

// The engine log. Every line goes to the file once one is opened, as
// "YYYY-MM-DD HH:MM:SS.mmm [level] message" (local time), and to stderr as "[level] message"
// when it is at or above the console level. Errors are also handed to the listener (the trace
// uses it).
class Log {
  public:
    enum class Level { Info = 0, Warning = 1, Error = 2 };

    static void Info(std::string_view msg) { Write(Level::Info, msg); }
    static void Warning(std::string_view msg) { Write(Level::Warning, msg); }
    static void Error(std::string_view msg) { Write(Level::Error, msg); }
    static void Write(Level level, std::string_view msg);

    // Lines below this level are kept out of stderr (they still reach the file). Default
    // Warning: information lines are for the log file, a terminal shows what needs attention.
    static void SetConsoleLevel(Level level);
    // Appends to `path`; returns false (and keeps logging to stderr only) when it can't be opened.
    static bool OpenFile(const std::string& path);
    // The log of one run, opened when the run writes its first line: then an existing `path`
    // (the previous run's) becomes `path` + ".1", replacing the one before, and `path` starts
    // empty. A run that writes nothing leaves both as they were. Returns false (stderr only)
    // when the folder of `path` can't be written to; a later failure to open is said on stderr.
    static bool OpenFileForRun(const std::string& path);
    // An information line that describes the run (version, drivers), not shown on stderr:
    // written to the file ahead of the run's first line (at once when lines were written
    // already), never on its own.
    static void Header(std::string_view msg);
    static void CloseFile();
    // Called for every line at Error level, after it is written. Pass {} to remove.
    static void SetErrorListener(std::function<void(std::string_view)> listener);
    // Number of Error lines written since start (tests read it).
    static int ErrorCount();
};

}  // namespace eng
