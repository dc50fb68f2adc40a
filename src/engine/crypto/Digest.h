#pragma once
// The one way the game hashes bytes: a named digest ("MD5", "SHA256") from the library context of
// Crypto.h, as runCipher fetches its ciphers.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine::crypto {

// The digest of the bytes; nothing when the library context has no digest of that name. Leaves no
// OpenSSL error queued.
std::optional<std::vector<std::uint8_t>> digest(std::string_view digestName,
                                                std::span<const std::uint8_t> bytes);

}  // namespace engine::crypto
