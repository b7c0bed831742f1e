#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace QVBaseCore {

// A string cipher: AES in ECB mode with PKCS#7 padding, carried as standard Base64 text
// ('=' padding, no line breaks). The key's byte length picks AES-128, -192 or -256.
class EncryptManager {
  public:
    // The built-in default of the key setting. 32 bytes, so AES-256.
    static constexpr const char* kDefaultKey = "40637281502417396048251730946158";
    // The key in use, a setting: a build that must read files ciphered under another key
    // sets it before the first read.
    static inline std::string key = kDefaultKey;

    // Thrown by Decipher for text that isn't a cipher text at all: not Base64, or not a whole
    // number of cipher blocks. A plain JSON save always gets this.
    class NotCipherText : public std::invalid_argument {
      public:
        using std::invalid_argument::invalid_argument;
    };

    // Sets `key`; returns false and keeps the old key when `k` isn't 16, 24 or 32 bytes.
    static bool SetKey(std::string_view k);

    // The Base64 text of `content` ciphered under `key` / `k`. Throws std::invalid_argument
    // for a key that isn't 16, 24 or 32 bytes, std::runtime_error if the cipher fails.
    static std::string Encrypt(std::string_view content);
    static std::string Encrypt(std::string_view content, std::string_view k);

    // The plain text of a Base64 ciphered text (ASCII whitespace inside it is ignored).
    // Throws std::invalid_argument for a bad key length, NotCipherText for text that isn't a
    // cipher text, and std::runtime_error when it doesn't decrypt to correctly padded data
    // (wrong key, damage).
    static std::string Decipher(std::string_view content);
    static std::string Decipher(std::string_view content, std::string_view k);
};

}  // namespace QVBaseCore
