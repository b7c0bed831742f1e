// An input script's text: parsed, then every action handed out in time order.
#include "app/input/InputScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parsed = QVBaseCore::InputScript::Parse(bcfuzz::Text(data, size));
    if (auto* script = std::get_if<QVBaseCore::InputScript>(&parsed)) {
        double last = 0;
        for (const auto& a : script->Due(1e300)) {
            if (a.time < last) std::abort();
            last = a.time;
        }
        if (!script->Finished()) std::abort();
    }
    return 0;
}
