#pragma once

#include <string>
#include <variant>

#include "app/AppOptions.h"

namespace QVBaseCore {

// Parses the command line. Returns the options, or the exit code when the program should stop
// at once: 0 after --help (the help on stdout) or --version, kOutputError when that text
// could not be written whole (a full disk, a closed pipe; the reason on stderr), kUsageError
// after a usage error, which is one line on stderr beginning "ballcascade: ", naming the
// option and what is wrong with it and pointing to --help. A value is never taken from the
// next option (--trace --autoplay is an error; --trace=--autoplay names the file), an empty
// one (--data-dir=) is an error, and an option with a value may be given once (a flag any
// number of times). "--" ends the options.
class CommandLine {
  public:
    static constexpr int kOutputError = 1;
    static constexpr int kUsageError = 2;

    static std::variant<AppOptions, int> Parse(int argc, char** argv);
    // The --help text: no line wider than 80 columns.
    static std::string HelpText();
    // The --version text: "ballcascade <version>", then the copyright and the licence.
    static std::string VersionText();
};

}  // namespace QVBaseCore
