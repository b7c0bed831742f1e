// A command line: one argument per line of the input.
#include <sstream>
#include <vector>

#include "app/CommandLine.h"
#include "fuzz/FuzzSupport.h"

// Fills all the strings before taking pointers into them, since a growing vector would move them,
// then hands the parser an argv ending in a null that argc leaves out.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"ballcascade"};
    std::istringstream lines(bcfuzz::Text(data, size));
    for (std::string line; std::getline(lines, line);) args.push_back(line);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    QVBaseCore::CommandLine::Parse(static_cast<int>(args.size()), argv.data());
    return 0;
}
