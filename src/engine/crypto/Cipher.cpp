/*
 * Looks up a cipher by name in the shared library context, runs one complete pass over a byte span
 * and returns the resulting bytes or nothing. runCipher owns the fetched cipher and tidies the
 * error queue; run owns the operation context and the output buffer, and checks the lengths before
 * any pointer reaches OpenSSL. A failure at any step ends in the same empty optional, so callers
 * cannot tell the causes apart.
 */
#include "engine/crypto/Cipher.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>
#include <string>

#include "engine/crypto/Crypto.h"

namespace engine::crypto {
namespace {

struct CipherFree {
  void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
};
struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherPtr = std::unique_ptr<EVP_CIPHER, CipherFree>;
using CipherContextPtr = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

std::optional<std::vector<std::uint8_t>> run(const EVP_CIPHER* cipher, CipherDirection direction,
                                             std::span<const std::uint8_t> key,
                                             std::span<const std::uint8_t> iv,
                                             std::span<const std::uint8_t> data) {
  // Room for the padding and for what OpenSSL may hold back between the two calls.
  const size_t slack = 2 * size_t(EVP_CIPHER_get_block_size(cipher));
  // OpenSSL gets the key and IV as bare pointers and reads as many bytes as the cipher needs, so a
  // short span must stop here. The size limit keeps the int cast below from overflowing, with the
  // slack included.
  if (key.size() != size_t(EVP_CIPHER_get_key_length(cipher)) ||
      iv.size() != size_t(EVP_CIPHER_get_iv_length(cipher)) || data.size() > size_t(INT_MAX) - slack)
    return std::nullopt;
  CipherContextPtr context(EVP_CIPHER_CTX_new());
  if (!context || EVP_CipherInit_ex2(context.get(), cipher, key.data(), iv.data(),
                                     direction == CipherDirection::Encipher ? 1 : 0, nullptr) != 1)
    return std::nullopt;
  // With 16-byte blocks, 20 bytes of input get 52 bytes of room; enciphering them fills 32.
  std::vector<std::uint8_t> out(data.size() + slack);
  int written = 0;
  int tail = 0;
  // The final call writes behind the bytes of the update. It adds the padded block when
  // enciphering and checks the padding when deciphering, so the buffer counts only once both
  // succeed.
  if (EVP_CipherUpdate(context.get(), out.data(), &written, data.data(), int(data.size())) != 1 ||
      EVP_CipherFinal_ex(context.get(), out.data() + written, &tail) != 1)
    return std::nullopt;
  out.resize(size_t(written) + size_t(tail));
  return out;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> runCipher(std::string_view cipherName, CipherDirection direction,
                                                   std::span<const std::uint8_t> key,
                                                   std::span<const std::uint8_t> iv,
                                                   std::span<const std::uint8_t> data) {
  // The copy supplies the terminating zero that a string_view need not have.
  CipherPtr cipher(EVP_CIPHER_fetch(libraryContext(), std::string(cipherName).c_str(), nullptr));
  auto result = cipher ? run(cipher.get(), direction, key, iv, data) : std::nullopt;
  // Runs on success and failure alike, and also drops errors this thread had queued before the
  // call.
  ERR_clear_error();
  return result;
}

}  // namespace engine::crypto
