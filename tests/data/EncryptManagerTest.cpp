/*
 * Checks EncryptManager against the openssl command line for all three AES key sizes, then sorts
 * bad input into the kinds of error a caller can catch. OpenSslEncrypt makes the reference texts
 * through files in a temporary directory, so these tests need an openssl program that the shell
 * can find. The configured key is static and shared by the whole process, so the test that changes
 * it puts it back at the end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

#include "data/EncryptManager.h"
#include "fixtures/TestSupport.h"

namespace {

using QVBaseCore::EncryptManager;

const std::string kKey16 = "0123456789abcdef";
const std::string kKey24 = "0123456789abcdef01234567";
// Keys are used as raw bytes and not read as hex: these 32 characters are 32 bytes and select
// AES-256.
const std::string kKey32 = "40637281502417396048251730946158";

// What the openssl command line makes of `plain` under `key` (AES-ECB, PKCS#7, one-line Base64).
std::string OpenSslEncrypt(const std::string& plain, const std::string& key,
                           const std::string& extra = "") {
    bctest::TempDir dir;
    bctest::WriteFile(dir / "in", plain);
    std::string hex;
    char buf[3];
    // The tool's -K option takes the key in hex. Reading the bytes as unsigned keeps those from
    // 0x80 up from being sign-extended into more than two digits.
    for (unsigned char c : key) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        hex += buf;
    }
    // The key length in bits picks the cipher: 16 bytes give aes-128, 24 give aes-192 and 32 give
    // aes-256. -A keeps the Base64 on one line, as Encrypt does.
    const std::string cmd = "openssl enc -aes-" + std::to_string(key.size() * 8) + "-ecb -K " +
                            hex + " -base64 -A " + extra + " -in '" + (dir / "in") + "' -out '" +
                            (dir / "out") + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return bctest::ReadFile(dir / "out");
}

TEST(EncryptManagerTest, MatchesOpenSslAndRoundTripsForEveryKeySize) {
    // Lengths 0, 1, 15, 16 and 17 lie around the 16-byte block edge; the last text adds multi-byte
    // characters.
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
    // Holds only while the configured key equals kKey32, so the two have to change together.
    EXPECT_EQ(EncryptManager::Decipher(OpenSslEncrypt("hello", kKey32)), "hello");
    // Padding: 1 to 16 bytes, so the cipher text is always a whole number of blocks, one more
    // than the content fills.
    EXPECT_EQ(EncryptManager::Encrypt(std::string(16, 'x'), kKey32).size(), 44u);
    // 15 bytes and one of padding fill one block, and 16 bytes make 24 Base64 characters. The
    // 16-byte content above needs a second block, and 32 bytes make 44.
    EXPECT_EQ(EncryptManager::Encrypt(std::string(15, 'x'), kKey32).size(), 24u);
}

TEST(EncryptManagerTest, BadInputRaisesAnError) {
    const std::string good = EncryptManager::Encrypt("hello world", kKey32);
    // Without padding, the decrypted block ends in 'A', which is 65 and so too large to be a
    // padding length of 1 to 16.
    const std::string nopad = OpenSslEncrypt("AAAAAAAAAAAAAAAA", kKey32, "-nopad");
    ASSERT_EQ(nopad.size(), 24u);
    // What the save-file reader needs to tell apart: text that is no cipher text at all (a
    // plain save), a cipher text that doesn't decrypt (wrong key, damage), and a bad key.
    enum class Kind { NotCipherText, DoesNotDecrypt, BadKey };
    struct Case {
        std::string text;
        std::string key;
        Kind kind;
        const char* what;
    };
    // `good` has 24 characters, so dropping one leaves 23, which is not a multiple of 4. Sixteen
    // characters plus "AAAA" are well-formed Base64 but decode to 15 bytes, one short of a block.
    // The wrong key differs from kKey32 in its last digit alone.
    const Case cases[] = {
        {"not base64!!", kKey32, Kind::NotCipherText, "bad characters"},
        {good.substr(0, good.size() - 1), kKey32, Kind::NotCipherText, "bad length"},
        {"ab=c" + good, kKey32, Kind::NotCipherText, "'=' inside"},
        {"====", kKey32, Kind::NotCipherText, "only padding"},
        {"\xEF\xBB\xBF" + good, kKey32, Kind::NotCipherText, "a byte-order mark"},
        {EncryptManager::Encrypt("x", kKey32).substr(0, 16) + "AAAA", kKey32, Kind::NotCipherText,
         "not whole blocks"},
        {"", kKey32, Kind::NotCipherText, "no cipher text"},
        {nopad, kKey32, Kind::DoesNotDecrypt, "last block is not PKCS#7 padding"},
        {good, "40637281502417396048251730946159", Kind::DoesNotDecrypt, "wrong key"},
        {good, "short", Kind::BadKey, "bad key length"},
    };
    for (const Case& c : cases) {
        // Handlers are tried from the top, so the specific type stands before the standard ones
        // and cannot be caught as one of them. Each handler then checks that the case expected its
        // kind.
        try {
            EncryptManager::Decipher(c.text, c.key);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const EncryptManager::NotCipherText&) {
            EXPECT_EQ(c.kind, Kind::NotCipherText) << c.what;
        } catch (const std::invalid_argument&) {
            EXPECT_EQ(c.kind, Kind::BadKey) << c.what;
        } catch (const std::runtime_error&) {
            EXPECT_EQ(c.kind, Kind::DoesNotDecrypt) << c.what;
        }
    }
    EXPECT_THROW(EncryptManager::Encrypt("x", "short"), std::invalid_argument);
}

TEST(EncryptManagerTest, SetKeyAcceptsOnlyAesKeyLengths) {
    const std::string shipped = EncryptManager::key;
    for (const std::string& k : {kKey16, kKey24, kKey32}) {
        EXPECT_TRUE(EncryptManager::SetKey(k));
        EXPECT_EQ(EncryptManager::key, k);
    }
    // Lengths 0, 5 and 33 are refused, and a refused key must leave the last accepted one, kKey32,
    // in place.
    for (const std::string& k : {std::string(), std::string("short"), kKey32 + "x"}) {
        EXPECT_FALSE(EncryptManager::SetKey(k)) << k;
        EXPECT_EQ(EncryptManager::key, kKey32) << k;
    }
    // Assigned directly, so that the restore does not depend on the function under test.
    EncryptManager::key = shipped;
}

TEST(EncryptManagerTest, KeyNeverAppearsInErrorMessages) {
    // At 21 bytes this fits no AES key size, so Encrypt has to refuse it, and the text is
    // distinctive enough to search for in the message.
    const std::string secret = "secret-key-of-odd-len";
    try {
        EncryptManager::Encrypt("x", secret);
        FAIL() << "a key of the wrong byte length was accepted";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()).find(secret), std::string::npos) << e.what();
    }
}

}  // namespace
