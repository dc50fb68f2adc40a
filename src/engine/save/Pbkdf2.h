#pragma once
// PBKDF2-HMAC-SHA256 (RFC 8018). The save format fixes 10000 rounds for a 48-byte output, i.e. two output
// blocks of 10000 HMACs each; this keeps the per-round cost at two bare SHA-256 compressions and runs
// the two blocks side by side, which brings a save or a load well under the frame budget.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine::crypto {

// Writes `outSize` bytes to `out`. Returns false only when a worker thread could not start and the
// sequential fallback failed as well (it does not fail).
bool pbkdf2HmacSha256(std::string_view password, const unsigned char* salt, size_t saltSize, uint32_t rounds,
                      unsigned char* out, size_t outSize);

}  // namespace engine::crypto
