/*
 * Turns text into AES cipher text carried as Base64, and back. Encryption runs the cipher and then
 * encodes; decryption checks the key, decodes strictly, requires whole blocks and runs the same
 * cipher routine in reverse. The overloads without a key read the shared static one at call time,
 * so it must be set before text written under another key is read.
 */
#include "data/EncryptManager.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace QVBaseCore {
namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

bool ValidKeyLength(size_t n) {
    return n == 16 || n == 24 || n == 32;
}

const EVP_CIPHER* CipherFor(std::string_view k) {
    switch (k.size()) {
        case 16:
            return EVP_aes_128_ecb();
        case 24:
            return EVP_aes_192_ecb();
        case 32:
            return EVP_aes_256_ecb();
    }
    // The key itself never goes into a message.
    throw std::invalid_argument("cipher key must be 16, 24 or 32 bytes, not " +
                                std::to_string(k.size()));
}

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

// Runs the whole input through one encryption or decryption; PKCS#7 padding is OpenSSL's
// default for block ciphers.
std::string Run(std::string_view input, std::string_view k, bool encrypt) {
    // Comes first because OpenSSL is told no key length: it reads as many bytes as the chosen
    // cipher needs.
    const EVP_CIPHER* cipher = CipherFor(k);
    if (input.size() > static_cast<size_t>(INT_MAX) - 2 * EVP_MAX_BLOCK_LENGTH)
        throw std::length_error("text too long to cipher");
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, Bytes(k), nullptr, encrypt) != 1)
        throw std::runtime_error("cannot set up the AES cipher");
    // Padding can lengthen the text: encrypting 16 bytes gives 16 from the update and 16 more from
    // the final step, 32 in all. The spare room covers that, and the resize below cuts the rest.
    std::string out(input.size() + 2 * EVP_MAX_BLOCK_LENGTH, '\0');
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    int n = 0;
    int tail = 0;
    if (EVP_CipherUpdate(ctx.get(), dst, &n, Bytes(input), static_cast<int>(input.size())) != 1)
        throw std::runtime_error("AES cipher failed");
    if (EVP_CipherFinal_ex(ctx.get(), dst + n, &tail) != 1)
        throw std::runtime_error(encrypt ? "AES cipher failed"
                                         : "cipher text does not decrypt to padded data");
    out.resize(static_cast<size_t>(n + tail));
    return out;
}

std::string ToBase64(const std::string& bytes) {
    // Four characters per started group of three bytes: 16 bytes give 4 * (18 / 3) = 24. The NUL
    // that OpenSSL appends lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

// EVP_DecodeBlock alone skips some characters and leaves '=' padding as zero bytes, so the
// text is checked and the padding length taken from it here.
std::string FromBase64(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean.push_back(c);
    using NotCipherText = EncryptManager::NotCipherText;
    if (clean.size() % 4 != 0) throw NotCipherText("not Base64: bad length");
    // At most two '=' count as padding, so a third fails the character check below. With 24
    // characters ending in "==", the decoder reports 18 bytes and subtracting the padding leaves
    // 16.
    size_t pad = 0;
    while (pad < 2 && pad < clean.size() && clean[clean.size() - 1 - pad] == '=') ++pad;
    for (size_t i = 0; i + pad < clean.size(); ++i)
        if (!IsBase64Char(clean[i])) throw NotCipherText("not Base64: bad character");
    if (clean.empty()) return {};
    std::string out(clean.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(clean),
                                  static_cast<int>(clean.size()));
    if (n < 0) throw NotCipherText("not Base64");
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

}  // namespace

// Code can also assign the public field directly, so CipherFor tests the length again at each use.
bool EncryptManager::SetKey(std::string_view k) {
    if (!ValidKeyLength(k.size())) return false;
    key = k;
    return true;
}

std::string EncryptManager::Encrypt(std::string_view content) {
    return Encrypt(content, key);
}

std::string EncryptManager::Encrypt(std::string_view content, std::string_view k) {
    return ToBase64(Run(content, k, true));
}

std::string EncryptManager::Decipher(std::string_view content) {
    return Decipher(content, key);
}

std::string EncryptManager::Decipher(std::string_view content, std::string_view k) {
    CipherFor(k);  // a bad key is a bad key, whatever the text
    const std::string bytes = FromBase64(content);
    // Padding makes even an empty text encrypt to one 16-byte block, so zero bytes can't be a
    // cipher text.
    if (bytes.empty() || bytes.size() % 16 != 0)
        throw NotCipherText("not a cipher text: " + std::to_string(bytes.size()) +
                            " bytes are not whole AES blocks");
    return Run(bytes, k, false);
}

}  // namespace QVBaseCore
