#pragma once
// The one way the game runs a block cipher: a named CBC cipher with PKCS#7 padding over a byte span, from
// the library context of Crypto.h (the save's "AES-256-CBC", the table text's "DES-CBC").
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine::crypto {

enum class CipherDirection { Encipher, Decipher };

// Nothing when the cipher is not available, the key or the IV is not of the cipher's length, or the
// data does not decipher (bad padding: a wrong key or a damaged text). Leaves no OpenSSL error queued.
std::optional<std::vector<std::uint8_t>> runCipher(std::string_view cipherName, CipherDirection direction,
                                                   std::span<const std::uint8_t> key,
                                                   std::span<const std::uint8_t> iv,
                                                   std::span<const std::uint8_t> data);

}  // namespace engine::crypto
