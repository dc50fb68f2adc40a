// The bare SHA-256 context calls are deprecated in OpenSSL 3 but are the only way to copy a keyed
// state instead of re-running the EVP machinery for every round.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "engine/save/Pbkdf2.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <cstring>
#include <future>
#include <system_error>
#include <vector>

namespace engine::crypto {
namespace {

constexpr size_t kBlock = SHA256_CBLOCK;  // 64
constexpr size_t kDigest = SHA256_DIGEST_LENGTH;

// SHA-256 states that have already taken in the key's inner and outer pad. Each pad fills exactly
// one 64-byte block, so an HMAC that starts from copies of them skips two compressions.
struct KeyedHmac {
  SHA256_CTX inner;
  SHA256_CTX outer;
};

KeyedHmac keyHmac(std::string_view password) {
  unsigned char key[kBlock] = {};
  // A key longer than a block is hashed first, a shorter one is padded with zeros: 64 bytes are
  // used as they are, while 65 bytes become a 32-byte digest followed by 32 zeros.
  if (password.size() > kBlock) {
    SHA256(reinterpret_cast<const unsigned char*>(password.data()), password.size(), key);
  } else {
    std::memcpy(key, password.data(), password.size());
  }
  unsigned char pad[kBlock];
  KeyedHmac h;
  for (size_t i = 0; i < kBlock; ++i) pad[i] = key[i] ^ 0x36;
  SHA256_Init(&h.inner);
  SHA256_Update(&h.inner, pad, kBlock);
  for (size_t i = 0; i < kBlock; ++i) pad[i] = key[i] ^ 0x5c;
  SHA256_Init(&h.outer);
  SHA256_Update(&h.outer, pad, kBlock);
  OPENSSL_cleanse(key, sizeof key);
  OPENSSL_cleanse(pad, sizeof pad);
  return h;
}

void hmac(const KeyedHmac& h, const unsigned char* data, size_t size, unsigned char* out) {
  // Working on a copy leaves `h` unchanged, so several threads can share one. `data` is fully
  // consumed before `out` is written, which lets outputBlock pass the same buffer for both.
  SHA256_CTX ctx = h.inner;
  SHA256_Update(&ctx, data, size);
  unsigned char inner[kDigest];
  SHA256_Final(inner, &ctx);
  ctx = h.outer;
  SHA256_Update(&ctx, inner, kDigest);
  SHA256_Final(out, &ctx);
  OPENSSL_cleanse(&ctx, sizeof ctx);
}

// T_i = U_1 ^ ... ^ U_rounds, U_1 = HMAC(salt || INT(i)), U_j = HMAC(U_{j-1}).
void outputBlock(const KeyedHmac& h, const unsigned char* salt, size_t saltSize, uint32_t rounds,
                 uint32_t index, unsigned char* t) {
  std::vector<unsigned char> first(salt, salt + saltSize);
  // Appends the block index as four bytes, highest first: index 2 adds 00 00 00 02. Block numbers
  // start at 1.
  for (int shift = 24; shift >= 0; shift -= 8) first.push_back(static_cast<unsigned char>(index >> shift));
  unsigned char u[kDigest];
  hmac(h, first.data(), first.size(), u);
  std::memcpy(t, u, kDigest);
  for (uint32_t r = 1; r < rounds; ++r) {
    hmac(h, u, kDigest, u);
    for (size_t i = 0; i < kDigest; ++i) t[i] ^= u[i];
  }
  OPENSSL_cleanse(u, sizeof u);
}

}  // namespace

bool pbkdf2HmacSha256(std::string_view password, const unsigned char* salt, size_t saltSize, uint32_t rounds,
                      unsigned char* out, size_t outSize) {
  const KeyedHmac h = keyHmac(password);
  // Rounds up to whole digests: 48 bytes give (48 + 31) / 32 = 2 blocks, and the last 16 bytes of
  // the second are dropped by the final copy.
  const size_t blocks = (outSize + kDigest - 1) / kDigest;
  std::vector<unsigned char> t(blocks * kDigest);
  std::vector<std::future<void>> helpers;
  // Each helper writes its own 32-byte slice of `t`, which is sized beforehand and must not be
  // resized while they run. Block 1 is left to the calling thread.
  for (size_t b = 1; b < blocks; ++b) {
    try {
      helpers.push_back(std::async(std::launch::async, outputBlock, std::cref(h), salt, saltSize, rounds,
                                   static_cast<uint32_t>(b + 1), t.data() + b * kDigest));
    } catch (const std::system_error&) {
      // std::async throws when no thread can be started. The block is then computed here, with the
      // same result but no parallel gain.
      outputBlock(h, salt, saltSize, rounds, static_cast<uint32_t>(b + 1), t.data() + b * kDigest);
    }
  }
  outputBlock(h, salt, saltSize, rounds, 1, t.data());
  // The helpers read `h` and write into `t`, so all of them must finish before the result is
  // copied out. get() also rethrows whatever a helper threw.
  for (auto& helper : helpers) helper.get();
  std::memcpy(out, t.data(), outSize);
  OPENSSL_cleanse(t.data(), t.size());
  return true;
}

}  // namespace engine::crypto
