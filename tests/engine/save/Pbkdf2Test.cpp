// The save key derivation against OpenSSL's own PBKDF2.
#include "engine/save/Pbkdf2.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

namespace {

// Derives each key twice, once with pbkdf2HmacSha256 and once with OpenSSL's PKCS5_PBKDF2_HMAC
// over SHA-256, and requires the same bytes from both.
TEST(Pbkdf2Test, MatchesOpenSsl) {
  struct Case {
    std::string password;
    std::string salt;
    uint32_t rounds;
    size_t size;
  };
  // SHA-256 gives 32 bytes a block, so size 20 cuts the first block short, 48 ends halfway through
  // the second and 97 takes one byte of a fourth. HMAC hashes a key longer than its 64-byte block,
  // which the 100-byte password reaches.
  const std::vector<Case> cases = {
      {"password", "salt", 1, 32},
      {"0123456789abcdef0123456789abcdef", "8bytes!!", 10000, 48},
      {std::string(100, 'k'), "long key is hashed first", 3, 48},
      {"", "", 2, 20},
      {"密码", "\x00\x01\x02", 5, 97},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> ours(c.size), theirs(c.size);
    const auto* salt = reinterpret_cast<const unsigned char*>(c.salt.data());
    ASSERT_TRUE(
        engine::crypto::pbkdf2HmacSha256(c.password, salt, c.salt.size(), c.rounds, ours.data(), c.size));
    ASSERT_EQ(PKCS5_PBKDF2_HMAC(c.password.data(), int(c.password.size()), salt, int(c.salt.size()),
                                int(c.rounds), EVP_sha256(), int(c.size), theirs.data()),
              1);
    EXPECT_EQ(ours, theirs) << c.password.size() << " " << c.rounds << " " << c.size;
  }
}

}  // namespace
