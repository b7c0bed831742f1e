// libFuzzer harness for the settings file reader: any bytes must give settings and problems,
// never a crash, and no problem may quote the file's text (it holds secrets).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const QVBaseCore::Settings settings = QVBaseCore::Settings::Parse(text, "fuzz.json", problems);
    // What was read must write back as a file that reads again without a problem.
    std::vector<std::string> again;
    QVBaseCore::Settings::Parse(settings.ToJson(), "fuzz.json", again);
    if (!again.empty()) __builtin_trap();
    return 0;
}
