// A message catalogue as the game reads it from share/locale: any bytes either load or are
// refused, and lookups and plural rules on what loaded stay inside the file.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/Catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Catalogue c;
    std::string error;
    const bool ok = c.Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!ok && (error.empty() || c.size() != 0)) std::abort();  // refused means empty and said why
    for (unsigned long n : {0ul, 1ul, 2ul, 5ul, 11ul, 21ul, 101ul, 4294967295ul})
        (void)c.GetPlural("{0} ball", "{0} balls", n);
    (void)c.Get("Settings");
    return 0;
}
