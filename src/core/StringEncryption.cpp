/*
 * Enciphers text with DES-CBC into Base64 and back, and makes MD5 digests as hex text. EncryptDES
 * runs the cipher and then encodes; DecryptDES decodes, runs the cipher the other way and repairs
 * the result into valid UTF-8. The key comes in with each call, but both directions take the
 * initialisation vector from one shared settings object, so it must be the same when a text is
 * read as when it was written. The cipher functions hand back their input on failure, while the
 * digest functions throw.
 */
#include "core/StringEncryption.h"

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/crypto/Cipher.h"
#include "engine/crypto/Digest.h"

namespace {

using Bytes = std::vector<unsigned char>;
constexpr size_t kDesKeySize = 8;

// The one settings object, made on first use, so it is ready even for a caller that runs during
// static initialisation. SetSettings and ResetForTests write to it through this reference.
TextCipherSettings& CurrentSettings() {
  static TextCipherSettings settings;
  return settings;
}

// --- Base64, standard alphabet with padding ---

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string EncodeBase64(const Bytes& data) {
  std::string out;
  // Each started group of 3 bytes takes 4 characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
  out.reserve((data.size() + 2) / 3 * 4);
  for (size_t i = 0; i < data.size(); i += 3) {
    const size_t n = std::min<size_t>(3, data.size() - i);
    // Up to three bytes fill 24 bits from the top, and missing ones stay 0. The bytes 4D 61 make
    // 4D6100, whose 6-bit parts 19, 22 and 4 are "TWE"; the fourth place becomes '='.
    uint32_t group = uint32_t(data[i]) << 16;
    if (n > 1) group |= uint32_t(data[i + 1]) << 8;
    if (n > 2) group |= uint32_t(data[i + 2]);
    out += kBase64Alphabet[(group >> 18) & 63];
    out += kBase64Alphabet[(group >> 12) & 63];
    out += n > 1 ? kBase64Alphabet[(group >> 6) & 63] : '=';
    out += n > 2 ? kBase64Alphabet[group & 63] : '=';
  }
  return out;
}

// '=' gives -1 like any other character outside the alphabet, which is how padding in the wrong
// place is caught.
int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool IsBase64Space(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Whitespace anywhere is skipped, as the tables' original reader did (a file may end in a newline).
// Anything else outside the alphabet, a length that is not a multiple of 4 or misplaced padding fails.
std::optional<Bytes> DecodeBase64(std::string_view text) {
  std::string symbols;
  symbols.reserve(text.size());
  for (char c : text) {
    if (!IsBase64Space(c)) symbols += c;
  }
  if (symbols.size() % 4 != 0) return std::nullopt;
  // Takes at most two '=' off the end. In "A===" the third one is left among the data symbols and
  // fails there.
  size_t padding = 0;
  while (padding < 2 && padding < symbols.size() && symbols[symbols.size() - 1 - padding] == '=') ++padding;
  Bytes out;
  out.reserve(symbols.size() / 4 * 3);
  uint32_t group = 0;
  const size_t dataSymbols = symbols.size() - padding;
  for (size_t i = 0; i < dataSymbols; ++i) {
    const int value = Base64Value(symbols[i]);
    if (value < 0) return std::nullopt;
    // Emptied after every fourth symbol, so the group holds 24 bits at most.
    group = (group << 6) | uint32_t(value);
    if (i % 4 == 3) {
      out.push_back(uint8_t(group >> 16));
      out.push_back(uint8_t(group >> 8));
      out.push_back(uint8_t(group));
      group = 0;
    }
  }
  // "TWE=" leaves 18 bits, 13584 in hex: shifted by 10 they give 4D, shifted by 2 they give 61 in
  // the low byte. The 2 bits left over, or 4 after two symbols, are dropped unchecked.
  if (padding == 1) {  // three symbols left: two bytes
    out.push_back(uint8_t(group >> 10));
    out.push_back(uint8_t(group >> 2));
  } else if (padding == 2) {  // two symbols left: one byte
    out.push_back(uint8_t(group >> 4));
  }
  return out;
}

// --- UTF-8 ---

// Length of the valid UTF-8 sequence at s[i], or 0 with `maximal` set to the length of its longest
// valid prefix (at least 1), which decodes to one U+FFFD.
size_t Utf8SequenceLength(std::string_view s, size_t i, size_t& maximal) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  maximal = 1;
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
  // C0 and C1 could only start overlong forms, 80 to BF are continuation bytes, and leads above F4
  // lie beyond U+10FFFF; all of these end in the 0 below.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // The narrowed second byte shuts out overlong forms after E0 and F0, surrogates after ED, and
    // values beyond U+10FFFF after F4.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  for (size_t k = 1; k < length; ++k) {
    if (i + k >= s.size()) return 0;
    const unsigned char b = byte(i + k);
    const bool ok = k == 1 ? (b >= low && b <= high) : (b >= 0x80 && b <= 0xBF);
    if (!ok) return 0;
    // For E2 82 41 the second byte fits and the third does not, so this stays at 2: the caller
    // writes one U+FFFD, skips two bytes and goes on at 41.
    maximal = k + 1;
  }
  return length;
}

// Copies valid sequences byte for byte and puts U+FFFD for each broken one. Both branches move on
// by at least one byte, so the loop ends on any input.
std::string DecodeUtf8Lossy(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    size_t maximal = 1;
    const size_t length = Utf8SequenceLength(s, i, maximal);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      i += maximal;
    } else {
      out.append(s.substr(i, length));
      i += length;
    }
  }
  return out;
}

bool IsSingleByteText(std::string_view s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// --- DES-CBC, PKCS7 ---

std::optional<Bytes> RunDesCbc(bool encipher, std::string_view key, const unsigned char* data, size_t size) {
  // Read at each call, so a change of settings takes effect at once. In CBC a wrong vector spoils
  // only the first 8 bytes of the plain text, which can make the mistake hard to spot.
  const auto& iv = StringEncryption::Keys();
  return engine::crypto::runCipher(
      "DES-CBC",
      encipher ? engine::crypto::CipherDirection::Encipher : engine::crypto::CipherDirection::Decipher,
      std::span(reinterpret_cast<const unsigned char*>(key.data()), key.size()), iv, std::span(data, size));
}

const unsigned char* BytesOf(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

// --- MD5 ---

std::array<unsigned char, 16> Md5(std::string_view s) {
  const auto md5 = engine::crypto::digest("MD5", std::span(BytesOf(s), s.size()));
  std::array<unsigned char, 16> digest{};
  // The size is checked before the copy, because the target array has room for exactly 16 bytes.
  if (!md5 || md5->size() != digest.size()) throw std::runtime_error("MD5 is not available");
  std::copy(md5->begin(), md5->end(), digest.begin());
  return digest;
}

std::string Hex(const unsigned char* bytes, size_t count, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  out.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

// Lowers A to Z by hand, so the result does not depend on the locale.
bool IsUtf8CharsetName(std::string_view name) {
  std::string lower;
  for (char c : name) lower += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  return lower == "utf-8" || lower == "utf8";
}

}  // namespace

std::optional<std::array<uint8_t, 8>> TextCipherSettings::ParseIv(std::string_view hex) {
  // Exactly two digits per byte: a "0x" prefix or spaces between the bytes make the text
  // malformed.
  if (hex.size() != 16) return std::nullopt;
  const auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::array<uint8_t, 8> iv{};
  for (size_t i = 0; i < iv.size(); ++i) {
    const int high = nibble(hex[2 * i]), low = nibble(hex[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    iv[i] = uint8_t(high << 4 | low);
  }
  return iv;
}

std::string StringEncryption::EncryptDES(std::string_view encryptString, std::string_view encryptKey) {
  // The first 8 characters as UTF-8 make an 8-byte key only when they are all single-byte.
  std::optional<Bytes> cipherText;
  // Sizes count bytes. A key that is too short or has a multi-byte character near its start skips
  // the cipher and ends in the same error as a failed run. "12345678xyz" enciphers just as
  // "12345678" does.
  if (encryptKey.size() >= kDesKeySize && IsSingleByteText(encryptKey.substr(0, kDesKeySize))) {
    cipherText =
        RunDesCbc(true, encryptKey.substr(0, kDesKeySize), BytesOf(encryptString), encryptString.size());
  }
  if (!cipherText) {
    engine::Log::error("EncryptDES: the text could not be enciphered and is returned as it came");
    return std::string(encryptString);
  }
  // Padding brings the text up to the next multiple of 8, adding a whole block when it is already
  // there: 5 bytes become 8, and those 12 Base64 characters.
  return EncodeBase64(*cipherText);
}

std::string StringEncryption::DecryptDES(std::string_view decryptString, std::string_view decryptKey) {
  std::optional<Bytes> plain;
  // A table in plain JSON does not decode, as '{' is outside the Base64 alphabet, so it skips the
  // cipher and comes back as it is. The caller cannot tell from the result which way it went.
  if (auto cipherText = DecodeBase64(decryptString)) {
    plain = RunDesCbc(false, decryptKey, cipherText->data(), cipherText->size());
  }
  if (!plain) {
    engine::Log::info("catch");
    return std::string(decryptString);
  }
  return DecodeUtf8Lossy(std::string_view(reinterpret_cast<const char*>(plain->data()), plain->size()));
}

std::string StringEncryption::GetMD5_32(std::string_view s, std::string_view _input_charset) {
  if (!IsUtf8CharsetName(_input_charset)) {
    throw std::invalid_argument("GetMD5_32: unsupported character set \"" + std::string(_input_charset) +
                                "\"");
  }
  // The bytes are hashed as they come; the character set name is only checked and converts
  // nothing.
  const auto digest = Md5(s);
  return Hex(digest.data(), digest.size(), false);
}

std::string StringEncryption::GetMd5_16(std::string_view ConvertString) {
  const auto digest = Md5(ConvertString);
  // These are digits 8 to 23 of what GetMD5_32 gives for the same text, but in upper case.
  return Hex(digest.data() + 4, 8, true);
}

// Despite the name this is the vector and not the key. The reference points into the shared
// settings, so it shows later changes.
const std::array<uint8_t, 8>& StringEncryption::Keys() {
  return CurrentSettings().iv;
}

const TextCipherSettings& StringEncryption::Settings() {
  return CurrentSettings();
}

void StringEncryption::SetSettings(TextCipherSettings settings) {
  // Stored before the check, which reads the current settings. A key that fails is logged but
  // stays in use.
  CurrentSettings() = std::move(settings);
  CheckKeySetting();
}

bool StringEncryption::CheckKeySetting() {
  const std::string& key = CurrentSettings().key;
  // Both tests are needed: four two-byte characters also have a size of 8.
  if (key.size() == kDesKeySize && IsSingleByteText(key)) return true;
  engine::Log::error(
      "StringEncryption: the DES key setting must be exactly 8 single-byte characters; enciphered tables "
      "will not read");
  return false;
}

void StringEncryption::ResetForTests() {
  CurrentSettings() = TextCipherSettings{};
}
