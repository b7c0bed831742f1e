#pragma once

#include <fmt/format.h>

#include <string>

#include "engine/platform/Language.h"

namespace QVBaseCore {

// `english` in the player's language with its values in place ("{0}", "{1}": a catalogue may
// move them). A translation whose placeholders don't fit the values is not worth losing the
// message over: the English text says it instead.
template <class... Args>
std::string TrFormat(const char* english, const Args&... args) {
    try {
        return fmt::format(fmt::runtime(eng::Tr(english)), args...);
    } catch (const fmt::format_error&) {
        return fmt::format(fmt::runtime(english), args...);
    }
}

// The form of `singular` / `plural` the language's plural rule gives for `n`, as TrFormat.
template <class... Args>
std::string TrFormatN(const char* singular, const char* plural, unsigned long n,
                      const Args&... args) {
    try {
        return fmt::format(fmt::runtime(eng::TrN(singular, plural, n)), args...);
    } catch (const fmt::format_error&) {
        return fmt::format(fmt::runtime(n == 1 ? singular : plural), args...);
    }
}

}  // namespace QVBaseCore
