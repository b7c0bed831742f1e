#pragma once

#include <string_view>

namespace QVBaseCore {

// The game's switchable logger. With isDebug false (the shipped state) every call does
// nothing; with it true each writes "[APP]:" + msg to the engine log at its level.
class UtilsLog {
  public:
    static inline bool isDebug = false;

    static void Log(std::string_view msg);
    static void LogError(std::string_view msg);
    static void LogWarning(std::string_view msg);
};

}  // namespace QVBaseCore
