// The window's kept place as it is read at start-up, and where that puts the window.
#include "engine/platform/WindowGeometry.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bcfuzz::DataDir dir;
    dir.Reset("window.json", bcfuzz::Text(data, size));
    const auto saved = eng::WindowGeometry::Load(dir.path() + "/window.json");
    const eng::IntRect display{0, 27, 1366, 741};
    const auto at = eng::WindowGeometry::Choose({display}, saved, {540, 960});
    // Whatever the file says, the window lands on the display.
    if (at.rect.x < display.x || at.rect.y < display.y || at.rect.w <= 0 || at.rect.h <= 0 ||
        at.rect.x + at.rect.w > display.x + display.w ||
        at.rect.y + at.rect.h > display.y + display.h)
        std::abort();
    return 0;
}
