// The command-line tools as independent peers of the table cipher and the digests.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "core/FullSerializerAPI.h"
#include "core/StringEncryption.h"
#include "engine/core/Log.h"
#include "support/RunProgram.h"

namespace {

using testsupport::ReadFile;
using testsupport::RunProgram;
using testsupport::TempDir;
using testsupport::WriteFile;

// The loop variable is unsigned because a negative char would be widened with its sign: byte 0xe5
// would print as ffffffe5 and be cut to "ff" by the three-byte buffer.
std::string Hex(const std::string& bytes) {
  std::string out;
  char digits[3];
  for (unsigned char c : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", c);
    out += digits;
  }
  return out;
}

// StringEncryption keeps static settings, so they are reset before each test; the key and IV
// handed to the tool are then the ones our own code uses.
class OpenSslPeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    StringEncryption::ResetForTests();
  }
  void TearDown() override { engine::Log::resetForTests(); }

  // OpenSSL 3 keeps single DES in its legacy provider, and naming one provider stops the default
  // from loading by itself, so both are listed. -K and -iv take raw hex and bypass password
  // derivation, and -A keeps the base64 on one line.
  std::vector<std::string> OpenSslDes(bool decipher) const {
    const auto& settings = StringEncryption::Settings();
    std::vector<std::string> args{"openssl",
                                  "enc",
                                  "-des-cbc",
                                  "-provider",
                                  "legacy",
                                  "-provider",
                                  "default",
                                  "-K",
                                  Hex(settings.key),
                                  "-iv",
                                  Hex(std::string(settings.iv.begin(), settings.iv.end())),
                                  "-base64",
                                  "-A"};
    if (decipher) args.push_back("-d");
    return args;
  }

  TempDir dir;
};

// The text mixes multi-byte UTF-8 with ASCII and is longer than one eight-byte DES block, so
// chaining between blocks is exercised as well.
const std::string kTable =
    "[\n  {\"id\": 1, \"text\": \"开始游戏\", \"price\": \"1.5,3\"},\n  {\"id\": 2, \"text\": \"Start\", "
    "\"price\": "
    "\"10\"}\n]\n";

TEST_F(OpenSslPeerTest, TableEncipheredByTheCommandLineReadsLikeThePlainTable) {
  WriteFile(dir.file("table.json"), kTable);
  ASSERT_EQ(RunProgram(OpenSslDes(false), dir.file("table.json"), dir.file("table.des")), 0);
  const std::string enciphered = ReadFile(dir.file("table.des"));
  ASSERT_FALSE(enciphered.empty());

  EXPECT_EQ(StringEncryption::DecryptDES(enciphered, StringEncryption::Settings().key), kTable);
  // ReadTable is given no key here, so it has to recognise and decipher the text itself.
  EXPECT_EQ(FullSerializerAPI::ReadTable(enciphered), FullSerializerAPI::ReadTable(kTable));
  const auto ids = FullSerializerAPI::DeserializeList<int>(
      enciphered, [](const FullSerializerAPI::Json& row) { return row.at("id").get<int>(); });
  EXPECT_EQ(ids, (std::vector<int>{1, 2}));
}

TEST_F(OpenSslPeerTest, CommandLineDeciphersOurOutput) {
  // The lengths probe the padding: the empty text becomes one full block of padding, and the eight
  // bytes of "8 bytes!" become two blocks, the second only padding.
  for (const std::string& plain : std::vector<std::string>{"", "8 bytes!", kTable}) {
    WriteFile(dir.file("ours.des"), StringEncryption::EncryptDES(plain, StringEncryption::Settings().key));
    ASSERT_EQ(RunProgram(OpenSslDes(true), dir.file("ours.des"), dir.file("ours.txt")), 0);
    EXPECT_EQ(ReadFile(dir.file("ours.txt")), plain);
  }
}

TEST_F(OpenSslPeerTest, Md5MatchesMd5sum) {
  for (const std::string& text :
       std::vector<std::string>{"", "abc", "The quick brown fox", "金币不足 🎯", std::string(4096, 'q')}) {
    WriteFile(dir.file("in.txt"), text);
    ASSERT_EQ(RunProgram({"md5sum"}, dir.file("in.txt"), dir.file("md5.txt")), 0);
    // md5sum prints 32 hex digits followed by a file name, so only the digits are kept.
    const std::string reference = ReadFile(dir.file("md5.txt")).substr(0, 32);
    EXPECT_EQ(StringEncryption::GetMD5_32(text, "utf-8"), reference) << text;
    // The short form is the middle of the long one, digits 8 to 23, in capitals where the long
    // form is in lower case.
    std::string middle = reference.substr(8, 16);
    for (char& c : middle) c = char(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(StringEncryption::GetMd5_16(text), middle) << text;
  }
}

}  // namespace
