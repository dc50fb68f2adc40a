/*
 * Fetches a digest by name from the shared context and hashes the whole span in one call. A failed
 * fetch and a failed hash both give an empty optional, and the error queue is cleared either way.
 */
#include "engine/crypto/Digest.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>
#include <string>

#include "engine/crypto/Crypto.h"

namespace engine::crypto {
namespace {

struct DigestFree {
  void operator()(EVP_MD* md) const { EVP_MD_free(md); }
};
using DigestPtr = std::unique_ptr<EVP_MD, DigestFree>;

}  // namespace

std::optional<std::vector<std::uint8_t>> digest(std::string_view digestName,
                                                std::span<const std::uint8_t> bytes) {
  DigestPtr md(EVP_MD_fetch(libraryContext(), std::string(digestName).c_str(), nullptr));
  std::optional<std::vector<std::uint8_t>> result;
  if (md) {
    // Sized for the longest digest OpenSSL produces, then cut to the reported length, such as 32
    // bytes for SHA256.
    std::vector<std::uint8_t> out(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), out.data(), &size, md.get(), nullptr) == 1) {
      out.resize(size);
      result = std::move(out);
    }
  }
  ERR_clear_error();
  return result;
}

}  // namespace engine::crypto
