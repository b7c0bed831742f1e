// The settings file's bytes as they stand: any input gives settings and problems, never a
// crash, and what was read writes back as a file that reads again without a problem.
#include <cstdlib>
#include <vector>

#include "data/Settings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> problems;
    const QVBaseCore::Settings settings =
        QVBaseCore::Settings::Parse(bcfuzz::Text(data, size), "settings.json", problems);
    std::vector<std::string> again;
    QVBaseCore::Settings::Parse(settings.ToJson(), "settings.json", again);
    if (!again.empty()) std::abort();
    return 0;
}
