// The input ciphered under the save key, so the fuzzer explores what deciphered saves hold;
// the input is also deciphered as it stands.
#include "data/EncryptManager.h"
#include "fuzz/SaveFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using QVBaseCore::EncryptManager;
    const std::string text = bcfuzz::Text(data, size);
    const std::string cipher = EncryptManager::Encrypt(text);
    if (EncryptManager::Decipher(cipher) != text) std::abort();
    try {
        EncryptManager::Decipher(text);
    } catch (const std::exception&) {
        // Refusing bad text is the contract; crashing is not.
    }
    bcfuzz::ReadSaveFile(cipher, data, size);
    return 0;
}
