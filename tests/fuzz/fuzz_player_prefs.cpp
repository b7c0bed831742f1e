// The key-value store's file as it is read on first use.
#include "engine/platform/PlayerPrefs.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bcfuzz::DataDir dir;
    dir.Reset("prefs.json", bcfuzz::Text(data, size));
    eng::PlayerPrefs::Reload();
    const int sound = eng::PlayerPrefs::GetInt("Sound", 1);
    if (!eng::PlayerPrefs::HasKey("Sound") && sound != 1) std::abort();
    return 0;
}
