// The save file's bytes as they stand: plain JSON, damaged text, a cipher text.
#include "fuzz/SaveFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bcfuzz::ReadSaveFile(bcfuzz::Text(data, size), data, size);
    return 0;
}
