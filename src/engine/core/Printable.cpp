/*
 * Copies the text byte by byte, writing control characters as visible escapes.
 */
#include "engine/core/Printable.h"

#include <cstdio>

namespace eng {

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Unsigned, since with a signed char the bytes of UTF-8 sequences would be negative, pass
        // the `< 0x20` test and be escaped.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if ((byte < 0x20 && c != '\t') || byte == 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace eng
