/*
 * Exercises the static StringEncryption functions, which encipher text with DES into Base64 and
 * back, plus the cipher settings and the MD5 helpers. The two directions fail in the same quiet
 * way: they return their input unchanged and write to the log, so the tests check the result
 * together with the log entry. The key is passed in on each call, while the IV comes from settings
 * shared by the whole process. For that reason the fixture resets StringEncryption and the log
 * both before and after each test, and a test that installs its own settings leaves nothing
 * behind.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/StringEncryption.h"
#include "engine/core/Log.h"

namespace {

using engine::Log;
using engine::LogLevel;

// Must equal the default key of the settings, which the known-vector test asserts. It is eight
// single-byte characters long, so it satisfies both directions.
const std::string kKey = "QpRvLcYe";

class StringEncryptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::resetForTests();
    Log::setConsoleOutput(false);
    StringEncryption::ResetForTests();
  }
  void TearDown() override {
    StringEncryption::ResetForTests();
    Log::resetForTests();
  }
  // Deciphering reports a failure at Info level with the word "catch", whereas enciphering reports
  // at Error level, so the level is part of the check.
  static bool LoggedCatch() { return Log::contains("catch", LogLevel::Info); }
  // Neither the key nor the IV may ever reach the log.
  static void ExpectNoSecretsLogged() {
    for (const auto& entry : Log::recorded()) {
      EXPECT_EQ(entry.text.find(kKey), std::string::npos) << entry.text;
      EXPECT_EQ(entry.text.find("7d29e4b0"), std::string::npos) << entry.text;
    }
  }
};

// Reference ciphertexts made with the openssl command line from the default key and IV.
TEST_F(StringEncryptionTest, KnownVectorsOfTheDefaultSettings) {
  struct Case {
    std::string plain, cipher;
  };
  // The ciphertext length shows the padding: 8 plain bytes give 16 cipher bytes (24 Base64
  // characters), while the empty text still gives one block of 8. The last text is three
  // characters but 9 UTF-8 bytes, so it needs two blocks.
  for (const auto& c :
       {Case{"", "d9prx6qQej0="}, Case{"abc", "mnq1odj/mGE="},
        Case{"12345678", "MTGIJI3vMb8ufFE6fn/SpQ=="},  // a whole block adds a padding block
        Case{"[{\"id\":1}]", "VbEd/iGPEokQBOE/Ha3QFA=="}, Case{"{\"a\":\"b\"}", "CXJLnLBzqvyokM2OlZXqAw=="},
        Case{"语言表", "c8pByB9T6HgRr44Lpwx0zQ=="}}) {
    const std::string& key = StringEncryption::Settings().key;
    EXPECT_EQ(StringEncryption::EncryptDES(c.plain, key), c.cipher) << c.plain;
    EXPECT_EQ(StringEncryption::DecryptDES(c.cipher, key), c.plain) << c.cipher;
  }
  EXPECT_FALSE(LoggedCatch());
  EXPECT_EQ(StringEncryption::Settings().key, kKey);
}

TEST_F(StringEncryptionTest, RoundTripKeepsAnyText) {
  // The 1000-character text is exactly 125 blocks, so padding adds a 126th. The text with an
  // embedded nul needs its explicit length of 10, or the string would end after "nul".
  for (const std::string& text :
       std::vector<std::string>{"x", "Quarnfell 1,5 \"quoted\" \\ end", "中文：金币不足", "emoji 🎯 mixed é",
                                std::string(1000, 'z'), std::string("nul\0inside", 10)}) {
    const std::string cipher = StringEncryption::EncryptDES(text, kKey);
    // Enciphering returns its input on failure, so without this check two silent failures in a row
    // would look like a good round trip.
    EXPECT_NE(cipher, text);
    EXPECT_EQ(StringEncryption::DecryptDES(cipher, kKey), text);
  }
}

TEST_F(StringEncryptionTest, EncipherUsesOnlyTheFirstEightCharactersButDecipherTheWholeKey) {
  const std::string cipher = StringEncryption::EncryptDES("table", kKey + "extra");
  EXPECT_EQ(cipher, StringEncryption::EncryptDES("table", kKey));
  // The 13-character key enciphers as its first eight characters but is refused when deciphering,
  // so the ciphertext comes back as it was. Whoever deciphers must pass the eight-character key
  // itself.
  EXPECT_EQ(StringEncryption::DecryptDES(cipher, kKey + "extra"), cipher);
  EXPECT_TRUE(LoggedCatch());
}

TEST_F(StringEncryptionTest, EncipherFailureReturnsInputAndLogs) {
  // Both characters and bytes count: the third key is 8 bytes but four characters, and the last is
  // eight characters but 10 bytes. Neither yields eight single-byte characters.
  for (const std::string key : {"QpRvL", "", "中文ab", "QpRvLcY中"}) {
    Log::clearRecorded();
    EXPECT_EQ(StringEncryption::EncryptDES("[{\"id\":1}]", key), "[{\"id\":1}]") << key;
    EXPECT_TRUE(Log::contains("EncryptDES", LogLevel::Error)) << key;
  }
  ExpectNoSecretsLogged();
}

TEST_F(StringEncryptionTest, DecipherFailurePassesTextThroughAndLogsCatch) {
  const std::string cipher = StringEncryption::EncryptDES("plain", kKey);
  struct Case {
    std::string text, key, why;
  };
  for (const auto& c : {
           // Since the text comes back unchanged in each case, the log entry is what tells a
           // failure from a success, above all for the empty text. The wrong key differs from the
           // right one in more than the lowest bit of its last byte; DES ignores that bit, so a
           // key differing there alone would still decipher.
           Case{"[{\"id\":1,\"name\":\"a\"}]", kKey, "plain JSON"},
           Case{"", kKey, "empty"},
           Case{"abc", kKey, "length not a multiple of 4"},
           Case{"QUJD", kKey, "3 bytes: not whole blocks"},
           Case{"QUJDREVGR0g=", kKey, "8 bytes that are no ciphertext of ours"},
           Case{"QU=DREVGR0hJ", kKey, "misplaced padding"},
           Case{"QUJDREVGR0g", kKey, "missing padding"},
           Case{"====", kKey, "padding only"},
           Case{"QUJDREVGR0hJ", kKey, "9 bytes"},
           Case{"mnq1odj-mGE=", kKey, "URL-safe alphabet"},
           Case{cipher, "QpRvLcYf", "wrong key: bad padding"},
           Case{cipher, "QpRvLcY", "7-byte key"},
           Case{cipher, "", "no key"},
       }) {
    Log::clearRecorded();
    EXPECT_EQ(StringEncryption::DecryptDES(c.text, c.key), c.text) << c.why;
    EXPECT_TRUE(LoggedCatch()) << c.why;
  }
  ExpectNoSecretsLogged();
}

TEST_F(StringEncryptionTest, DecipherSkipsWhitespaceInTheBase64Text) {
  EXPECT_EQ(StringEncryption::DecryptDES("MTGIJI3vMb8u\r\nfFE6fn/SpQ==\n", kKey), "12345678");
  EXPECT_EQ(StringEncryption::DecryptDES(" VbEd/iGP\tEokQBOE/Ha3QFA== ", kKey), "[{\"id\":1}]");
}

TEST_F(StringEncryptionTest, DecipheredBytesThatAreNotUtf8BecomeReplacementCharacters) {
  // The literals are split because a hex escape takes in as many hex digits as follow, and "b" and
  // "c" are hex digits. Enciphering accepts the broken bytes as they are; deciphering replaces
  // them, and the cut-off sequence e4 b8 becomes one replacement character, not two.
  const std::string cipher = StringEncryption::EncryptDES(
      "a\xff"
      "b\xe4\xb8"
      "c",
      kKey);
  EXPECT_EQ(StringEncryption::DecryptDES(cipher, kKey),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD"
            "c");
}

TEST_F(StringEncryptionTest, SettingsDriveKeyAndIv) {
  const std::string cipher = StringEncryption::EncryptDES("abc", kKey);
  TextCipherSettings other;
  other.iv = *TextCipherSettings::ParseIv("0001020304050607");
  StringEncryption::SetSettings(other);
  // Keys() returns the IV, not the key.
  EXPECT_EQ(StringEncryption::Keys(), other.iv);
  const std::string otherCipher = StringEncryption::EncryptDES("abc", kKey);
  EXPECT_NE(otherCipher, cipher);
  EXPECT_EQ(StringEncryption::DecryptDES(otherCipher, kKey), "abc");
  // With key and IV fixed the cipher is deterministic, so the first ciphertext must reappear once
  // the default IV is back.
  StringEncryption::ResetForTests();
  EXPECT_EQ(StringEncryption::EncryptDES("abc", kKey), cipher);
}

TEST_F(StringEncryptionTest, KeySettingCheckLogsUnlessExactlyEightSingleByteCharacters) {
  struct Case {
    std::string key;
    bool ok;
  };
  for (const auto& c : {Case{kKey, true}, Case{"12345678", true}, Case{"QpRvL", false},
                        Case{kKey + "X", false}, Case{"中文ab", false}, Case{"", false}}) {
    Log::clearRecorded();
    TextCipherSettings settings;
    settings.key = c.key;
    StringEncryption::SetSettings(settings);
    EXPECT_EQ(StringEncryption::CheckKeySetting(), c.ok) << c.key;
    EXPECT_EQ(Log::contains("DES key setting", LogLevel::Error), !c.ok) << c.key;
    for (const auto& entry : Log::recorded()) {
      // Searching for an empty string succeeds at position 0 in any text, so the empty key would
      // fail this check whatever was logged.
      if (!c.key.empty()) {
        EXPECT_EQ(entry.text.find(c.key), std::string::npos) << entry.text;
      }
    }
  }
}

TEST_F(StringEncryptionTest, IvParsesFromSixteenHexDigits) {
  const std::array<uint8_t, 8> defaults{0x7d, 0x29, 0xe4, 0xb0, 0xc8, 0x5f, 0x1a, 0x63};
  EXPECT_EQ(TextCipherSettings{}.iv, defaults);
  EXPECT_EQ(TextCipherSettings::ParseIv("7d29e4b0c85f1a63"), defaults);
  EXPECT_EQ(TextCipherSettings::ParseIv("7D29E4B0C85F1A63"), defaults);
  // The last entry has the right length of 16, yet its "x" is no hex digit, so a prefix is not
  // accepted.
  for (const char* bad :
       {"", "7d29e4b0c85f1a6", "7d29e4b0c85f1a633", "7d29e4b0c85f1a6g", "0x29e4b0c85f1a63"}) {
    EXPECT_FALSE(TextCipherSettings::ParseIv(bad).has_value()) << bad;
  }
}

TEST_F(StringEncryptionTest, Md5Forms) {
  EXPECT_EQ(StringEncryption::GetMD5_32("", "utf-8"), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(StringEncryption::GetMD5_32("abc", "UTF-8"), "900150983cd24fb0d6963f7d28e17f72");
  // The short form is the middle of the long one, digits 9 to 24, in upper case. The encoding name
  // is matched without regard to case, and an unsupported one throws.
  EXPECT_EQ(StringEncryption::GetMd5_16("abc"), "3CD24FB0D6963F7D");
  EXPECT_THROW(StringEncryption::GetMD5_32("abc", "gb2312"), std::invalid_argument);
}

}  // namespace
