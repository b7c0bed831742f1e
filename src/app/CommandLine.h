#pragma once

#include <variant>

#include "app/AppOptions.h"

namespace QVBaseCore {

// Parses the command line. Returns the options, or the exit code when the program should stop
// at once (--help, --version, or a usage error, which is printed with the help text).
class CommandLine {
  public:
    static std::variant<AppOptions, int> Parse(int argc, char** argv);
};

}  // namespace QVBaseCore
