#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

#include "data/EncryptManager.h"
#include "fixtures/TestSupport.h"

namespace {

using QVBaseCore::EncryptManager;

const std::string kKey16 = "0123456789abcdef";
const std::string kKey24 = "0123456789abcdef01234567";
const std::string kKey32 = "40637281502417396048251730946158";

// What the openssl command line makes of `plain` under `key` (AES-ECB, PKCS#7, one-line Base64).
std::string OpenSslEncrypt(const std::string& plain, const std::string& key,
                           const std::string& extra = "") {
    bctest::TempDir dir;
    bctest::WriteFile(dir / "in", plain);
    std::string hex;
    char buf[3];
    for (unsigned char c : key) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        hex += buf;
    }
    const std::string cmd = "openssl enc -aes-" + std::to_string(key.size() * 8) + "-ecb -K " +
                            hex + " -base64 -A " + extra + " -in '" + (dir / "in") + "' -out '" +
                            (dir / "out") + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return bctest::ReadFile(dir / "out");
}

TEST(EncryptManagerTest, MatchesOpenSslAndRoundTripsForEveryKeySize) {
    const std::string contents[] = {"",
                                    "a",
                                    "fifteen bytes!!",
                                    "sixteen bytes!!!",  // a whole block of padding follows
                                    "seventeen bytes!!",
                                    R"({"currentLevel":1,"currentVersion":"数据"})"};
    for (const std::string& key : {kKey16, kKey24, kKey32}) {
        for (const std::string& content : contents) {
            const std::string cipher = EncryptManager::Encrypt(content, key);
            EXPECT_EQ(cipher, OpenSslEncrypt(content, key)) << key.size() << " " << content;
            EXPECT_EQ(cipher.find_first_of("\r\n "), std::string::npos);
            EXPECT_EQ(EncryptManager::Decipher(cipher, key), content);
        }
    }
    // The one-argument forms use the configured key.
    EXPECT_EQ(EncryptManager::Encrypt("x"), EncryptManager::Encrypt("x", EncryptManager::key));
    EXPECT_EQ(EncryptManager::Decipher(OpenSslEncrypt("hello", kKey32)), "hello");
    // Padding: 1 to 16 bytes, so the cipher text is always a whole number of blocks, one more
    // than the content fills.
    EXPECT_EQ(EncryptManager::Encrypt(std::string(16, 'x'), kKey32).size(), 44u);
    EXPECT_EQ(EncryptManager::Encrypt(std::string(15, 'x'), kKey32).size(), 24u);
}

TEST(EncryptManagerTest, BadInputRaisesAnError) {
    const std::string good = EncryptManager::Encrypt("hello world", kKey32);
    const std::string nopad = OpenSslEncrypt("AAAAAAAAAAAAAAAA", kKey32, "-nopad");
    ASSERT_EQ(nopad.size(), 24u);
    struct Case {
        std::string text;
        std::string key;
        const char* what;
    };
    const Case cases[] = {
        {"not base64!!", kKey32, "bad characters"},
        {good.substr(0, good.size() - 1), kKey32, "bad length"},
        {"ab=c" + good, kKey32, "'=' inside"},
        {"====", kKey32, "only padding"},
        {nopad, kKey32, "last block is not PKCS#7 padding"},
        {EncryptManager::Encrypt("x", kKey32).substr(0, 16) + "AAAA", kKey32, "not whole blocks"},
        {good, "40637281502417396048251730946159", "wrong key"},
        {"", kKey32, "no cipher text"},
        {good, "short", "bad key length"},
    };
    for (const Case& c : cases) EXPECT_ANY_THROW(EncryptManager::Decipher(c.text, c.key)) << c.what;
    EXPECT_THROW(EncryptManager::Encrypt("x", "short"), std::invalid_argument);
}

TEST(EncryptManagerTest, KeyNeverAppearsInErrorMessages) {
    const std::string secret = "secret-key-of-odd-len";
    try {
        EncryptManager::Encrypt("x", secret);
        FAIL() << "a key of the wrong byte length was accepted";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()).find(secret), std::string::npos) << e.what();
    }
}

}  // namespace
