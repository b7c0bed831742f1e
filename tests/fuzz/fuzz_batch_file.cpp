// A batch file's text: parsed; every run read is within the views and names its line.
#include "app/host/BatchFile.h"
#include "fuzz/FuzzSupport.h"
#include "gameplay/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using QVBaseCore::BatchFile;
    using QVBaseCore::SceneManager;
    auto parsed = BatchFile::Parse(bcfuzz::Text(data, size));
    if (auto* runs = std::get_if<std::vector<BatchFile::Run>>(&parsed)) {
        if (runs->empty()) std::abort();
        int last = 0;
        for (const BatchFile::Run& r : *runs) {
            if (r.top < 1 || r.top > SceneManager::kTopViews || r.bottom < 1 ||
                r.bottom > SceneManager::kBottomViews || r.line <= last)
                std::abort();
            last = r.line;
        }
    }
    return 0;
}
