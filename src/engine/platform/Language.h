#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

// The player's language: which message catalogue the game's texts are translated through.
//
// The language is chosen as gettext chooses, from the environment, but without needing the
// locale to be installed on the system: LANGUAGE (a colon-separated list, ignored when the
// locale is "C" or "POSIX"), else the first set of LC_ALL, LC_MESSAGES and LANG. Each entry
// ("pt_BR.UTF-8@euro") is tried as language_TERRITORY, then as language alone. A setting of the
// player's (Use with a code) overrides it. English, the language the texts are written in,
// needs no catalogue.
class Language {
  public:
    // The catalogue names to try, in order, for the environment `env` gives (the process's
    // by default): {"pt_BR", "pt"} for LANG=pt_BR.UTF-8. Empty for C, POSIX or nothing set.
    static std::vector<std::string> FromEnvironment(
        const std::function<const char*(const char*)>& env = nullptr);

    // Translates through the first of `codes` that has a catalogue in the identity's locale
    // folders (Application::localeFolders), or through none when none has one ("en", ""): the
    // texts then show as written. A catalogue that can't be read is logged and skipped.
    // Returns the code in use ("" for none).
    static std::string Use(const std::vector<std::string>& codes);
    // Use(FromEnvironment()).
    static std::string UseEnvironment();
    // The code of the catalogue in use; "" when the texts show as written.
    static const std::string& current();
    // Counts the switches to another catalogue, so texts translated earlier can tell they are
    // out of date.
    static unsigned generation();
};

// The text in the player's language; `text` itself when the catalogue has none. The pointer
// stays valid for the run. Only what a player reads goes through it: names the game keeps or
// logs (events, saves, traces) never do.
const char* Tr(const char* text);
// The form of a text with a count ("%d ball" / "%d balls") that the language's plural rule gives
// for `n`; the caller fills the number in.
const char* TrN(const char* singular, const char* plural, unsigned long n);
// Marks a text kept in a constant for translation where it is shown (Tr(constant)); the
// catalogue tools find it, the value is the text itself.
constexpr const char* TrNoop(const char* text) {
    return text;
}

}  // namespace eng
