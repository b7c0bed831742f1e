#pragma once

#include <cstddef>
#include <string_view>

namespace eng {

// The code point of UTF-8 `text` that starts at byte `at`, and its length in bytes (1-4; a
// sequence cut short by the text's end counts only the bytes there). Malformed input is not
// checked: a stray continuation byte reads as a one-byte sequence of its low bits.
struct CodePoint {
    char32_t value;
    size_t bytes;
};

inline CodePoint CodePointAt(std::string_view text, size_t at) {
    const auto b = static_cast<unsigned char>(text[at]);
    const size_t n = b < 0x80 ? 1 : b < 0xe0 ? 2 : b < 0xf0 ? 3 : 4;
    char32_t c = n == 1 ? b : b & (0x3f >> (n - 1));
    size_t k = 1;
    for (; k < n && at + k < text.size(); ++k)
        c = (c << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3f);
    return {c, k};
}

}  // namespace eng
