#pragma once
// The text cipher of the configuration tables: DES-CBC with PKCS7 padding, carried as Base64 text.
// It only obscures the tables; our own tables ship as plain JSON.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Key and initialisation vector of the table cipher. Never logged.
struct TextCipherSettings {
  std::string key = "QpRvLcYe";  // exactly 8 single-byte characters
  std::array<uint8_t, 8> iv = {0x7d, 0x29, 0xe4, 0xb0, 0xc8, 0x5f, 0x1a, 0x63};

  // The initialisation vector from its 16-hex-digit text form; empty when malformed.
  static std::optional<std::array<uint8_t, 8>> ParseIv(std::string_view hex);
};

class StringEncryption {
 public:
  // Enciphered text, or the input unchanged (and an error logged) on any failure. Uses the first 8
  // characters of the key.
  static std::string EncryptDES(std::string_view encryptString, std::string_view encryptKey);
  // Plain text, or the input unchanged (and "catch" logged) on any failure, such as a text that is not
  // Base64. Uses the whole key, so only a key of exactly 8 single-byte characters works. Bytes that are
  // not UTF-8 come out as U+FFFD.
  static std::string DecryptDES(std::string_view decryptString, std::string_view decryptKey);

  // MD5 as 32 lower-case hex digits. Only UTF-8 ("utf-8", "utf8", any case) is supported as the
  // character set; another name throws std::invalid_argument.
  static std::string GetMD5_32(std::string_view s, std::string_view _input_charset);
  // The middle 8 bytes (4 to 11) of the MD5 of the UTF-8 text, as 16 upper-case hex digits.
  static std::string GetMd5_16(std::string_view ConvertString);

  // The initialisation vector in use.
  static const std::array<uint8_t, 8>& Keys();

  static const TextCipherSettings& Settings();
  // Replaces the settings and checks the key (see CheckKeySetting).
  static void SetSettings(TextCipherSettings settings);
  // Start-up check: logs an error unless the key is exactly 8 single-byte characters, the only form that
  // both directions accept. Returns whether it is.
  static bool CheckKeySetting();

  static void ResetForTests();
};
