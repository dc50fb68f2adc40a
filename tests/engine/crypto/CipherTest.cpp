// The CBC cipher helper against the openssl command line, and what it refuses.
#include "engine/crypto/Cipher.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace {

using engine::crypto::CipherDirection;
using engine::crypto::runCipher;
using Bytes = std::vector<std::uint8_t>;

// Gives repeatable bytes that step by 7 and wrap at 256: a size of 3 from 250 gives 250, 1, 8.
Bytes Sequence(size_t size, std::uint8_t start) {
  Bytes out(size);
  for (size_t i = 0; i < size; ++i) out[i] = std::uint8_t(start + 7 * i);
  return out;
}

std::string Hex(const Bytes& bytes) {
  std::string out;
  // Room for two digits and the terminating zero that snprintf writes.
  char digits[3];
  for (std::uint8_t b : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", b);
    out += digits;
  }
  return out;
}

struct Peer {
  const char* cipher;  // our name
  const char* option;  // the command line's
  // Both sizes are in bytes.
  size_t keySize;
  size_t ivSize;
};

const Peer kPeers[] = {{"AES-256-CBC", "-aes-256-cbc", 32, 16}, {"DES-CBC", "-des-cbc", 8, 8}};

TEST(Cipher, EnciphersAsTheCommandLineDoesAndDeciphersItsOutput) {
  testsupport::TempDir dir;
  for (const Peer& peer : kPeers) {
    const Bytes key = Sequence(peer.keySize, 3);
    const Bytes iv = Sequence(peer.ivSize, 101);
    // Empty, shorter than a block, one block exactly and more than two.
    for (size_t size : {size_t(0), size_t(5), peer.ivSize, size_t(37)}) {
      // CBC takes an IV of one block, so ivSize also serves as the block size: 16 for AES and 8
      // for DES. Padding is part of the comparison, as an empty text still enciphers to one block
      // and a full block to two.
      SCOPED_TRACE(std::string(peer.cipher) + " of " + std::to_string(size) + " bytes");
      const Bytes plain = Sequence(size, 11);
      testsupport::WriteFile(dir.file("plain"), std::string(plain.begin(), plain.end()));
      // Passing -K and -iv gives the key and IV directly, so no password derivation takes place
      // and no salt header precedes the output. Both providers are named because DES needs the
      // legacy one, and naming a provider stops the default one from being loaded by itself.
      ASSERT_EQ(testsupport::RunProgram({"openssl", "enc", peer.option, "-provider", "legacy", "-provider",
                                         "default", "-K", Hex(key), "-iv", Hex(iv)},
                                        dir.file("plain"), dir.file("enciphered")),
                0);
      const std::string theirs = testsupport::ReadFile(dir.file("enciphered"));

      auto ours = runCipher(peer.cipher, CipherDirection::Encipher, key, iv, plain);
      ASSERT_TRUE(ours.has_value());
      EXPECT_EQ(std::string(ours->begin(), ours->end()), theirs);
      // Deciphering starts from the command line's output, so it is checked independently of our
      // own enciphering.
      auto back =
          runCipher(peer.cipher, CipherDirection::Decipher, key, iv, Bytes(theirs.begin(), theirs.end()));
      ASSERT_TRUE(back.has_value());
      EXPECT_EQ(*back, plain);
    }
  }
}

TEST(Cipher, RefusesWhatItCannotRun) {
  const Bytes key = Sequence(32, 3);
  const Bytes iv = Sequence(16, 101);
  // Padding makes this 32 bytes, a whole number of blocks, so under the wrong key it is the
  // padding check that has to refuse it. A wrong key can produce valid padding by chance, about
  // once in 256 texts, so changing these fixed inputs may turn that case into a success.
  const Bytes block = *runCipher("AES-256-CBC", CipherDirection::Encipher, key, iv, Sequence(16, 0));
  struct Case {
    const char* what;
    const char* cipher;
    CipherDirection direction;
    Bytes key;
    Bytes iv;
    Bytes data;
  };
  // Each case changes one thing in an otherwise fitting call, so the refusal can be put down to
  // it. The 9-byte DES key, for example, comes with a proper 8-byte IV.
  const std::vector<Case> cases = {
      {"an unknown cipher", "NO-SUCH-CBC", CipherDirection::Encipher, key, iv, Sequence(4, 0)},
      {"a short key", "AES-256-CBC", CipherDirection::Encipher, Sequence(16, 3), iv, Sequence(4, 0)},
      {"a long key", "DES-CBC", CipherDirection::Encipher, Sequence(9, 3), Sequence(8, 1), Sequence(4, 0)},
      {"a short IV", "AES-256-CBC", CipherDirection::Encipher, key, Sequence(8, 1), Sequence(4, 0)},
      {"a text that is no whole block", "AES-256-CBC", CipherDirection::Decipher, key, iv, Sequence(15, 0)},
      {"the wrong key", "AES-256-CBC", CipherDirection::Decipher, Sequence(32, 4), iv, block},
  };
  for (const Case& c : cases)
    EXPECT_EQ(runCipher(c.cipher, c.direction, c.key, c.iv, c.data), std::nullopt) << c.what;
}

}  // namespace
