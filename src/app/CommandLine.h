#pragma once

#include <string>
#include <variant>

#include "app/AppOptions.h"

namespace QVBaseCore {

// Parses the command line. Returns the options, or the exit code when the program should stop
// at once: 0 after --help (the help on stdout) or --version, kUsageError after a usage error,
// which is one line on stderr beginning "ballcascade: " and naming the option and what is
// wrong with it, followed by a pointer to --help.
class CommandLine {
  public:
    static constexpr int kUsageError = 2;

    static std::variant<AppOptions, int> Parse(int argc, char** argv);
    // The --help text: no line wider than 80 columns.
    static std::string HelpText();
    // The --version text: "ballcascade <version>", then the copyright and the licence.
    static std::string VersionText();
};

}  // namespace QVBaseCore
