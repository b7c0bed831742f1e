#pragma once

#include <string>
#include <vector>

namespace QVBaseCore {

// The player's choice of language, kept with their other switches in the prefs: 0 (or no
// key) follows the system's language, any other value names one of the shipped languages.
// The values are stored: a language keeps its value for good, a new one takes the next.
class LanguageSetting {
  public:
    struct Choice {
        int value;         // the stored value
        const char* code;  // the catalogue's code ("de", "pt_BR"); "en" for the texts as written
        const char* name;  // the language's own name, shown untranslated (but the system's)
    };
    static constexpr const char* kKey = "Language";

    // Every shipped language, in the order a list shows them (the system's choice first).
    static const std::vector<Choice>& Choices();
    // What a list shows for `choice`: the language's own name; the system's choice in the
    // language in use.
    static const char* Name(const Choice& choice);
    // The stored value; an unknown one (a later version's language) counts as the system's.
    static int Get();
    // Stores `value` (unknown values are refused: false) and switches to it.
    static bool Set(int value);
    // Switches the texts to the stored choice, else to the environment's language. Returns the
    // catalogue code in use ("" for the texts as written).
    static std::string Apply();
};

}  // namespace QVBaseCore
