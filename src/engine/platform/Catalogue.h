#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

// One language's translations: a GNU gettext message catalogue (a compiled .mo file) read into
// memory. Texts it doesn't hold come back as given, so a missing or partial catalogue shows the
// source language rather than nothing.
class Catalogue {
  public:
    // An empty catalogue: every text comes back as given, plurals follow English.
    Catalogue();
    ~Catalogue();
    Catalogue(Catalogue&&) noexcept;
    Catalogue& operator=(Catalogue&&) noexcept;

    // Reads a .mo image (either byte order). False, with `error` set and the catalogue left
    // empty, when the bytes are not one: a bad magic number, a table or string outside the
    // file, an unknown major revision. A Plural-Forms header that doesn't parse is reported the
    // same way. Never throws.
    bool Parse(std::string_view bytes, std::string* error = nullptr);
    // Parse on a file's bytes; a file that can't be read is an error too.
    bool Load(const std::string& path, std::string* error = nullptr);

    // The translation of `text`, or `text` itself when the catalogue has none (or an empty one).
    // The returned view stays valid as long as the catalogue does (or `text`, when returned).
    std::string_view Get(std::string_view text) const;
    // The form of a text with a number: the catalogue's plural rule picks the form for `n`;
    // without a translation, `singular` for n == 1 and `plural` otherwise.
    std::string_view GetPlural(std::string_view singular, std::string_view plural,
                               unsigned long n) const;
    // The plural form index the catalogue's rule gives for `n` (0 for English's "1").
    unsigned long PluralIndex(unsigned long n) const;
    size_t size() const { return _messages.size(); }

  private:
    struct Rule;
    std::vector<char> _data;  // the file's bytes (a vector: moving it keeps the views valid)
    std::unordered_map<std::string_view, std::string_view> _messages;
    // Key: the singular msgid; value: the forms, NUL-separated.
    std::unordered_map<std::string_view, std::string_view> _plurals;
    std::unique_ptr<Rule> _rule;  // null: English's rule (n != 1, two forms)
};

}  // namespace eng
