// An input script's text: parsed, then every action handed out in time order.
#include "app/input/InputScript.h"
#include "engine/input/Gamepads.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parsed = QVBaseCore::InputScript::Parse(bcfuzz::Text(data, size));
    if (auto* script = std::get_if<QVBaseCore::InputScript>(&parsed)) {
        double last = 0;
        for (const auto& a : script->Due(1e300)) {
            if (a.time < last) std::abort();
            last = a.time;
            using Kind = QVBaseCore::InputScript::Action::Kind;
            // Pad actions carry SDL's own names, axes a value in range.
            const bool button =
                a.kind == Kind::PadPress || a.kind == Kind::PadDown || a.kind == Kind::PadUp;
            if (button && eng::Gamepads::ButtonName(a.key) != a.key) std::abort();
            if (a.kind == Kind::Axis &&
                (eng::Gamepads::AxisName(a.key) != a.key || !(a.value >= -1 && a.value <= 1)))
                std::abort();
        }
        if (!script->Finished()) std::abort();
    }
    return 0;
}
