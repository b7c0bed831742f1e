// The desktop's user-dirs.dirs, read to find the pictures folder.
#include <cstdlib>

#include "engine/platform/PicturesFolder.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto dir = eng::PicturesFolder::FromUserDirs(bcfuzz::Text(data, size), "/home/p");
    // Whatever the file says, a folder found is an absolute path.
    if (dir && (dir->empty() || dir->front() != '/')) std::abort();
    return 0;
}
