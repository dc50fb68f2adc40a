/*
 * Turns a key map into the bytes of a save and back, and reads such a file from disk. Encoding
 * dumps the map as JSON and, when encryption is on, derives a key from the password and a random
 * salt and puts the header before the enciphered text. Decoding takes the salt from the header,
 * derives the same key and runs the steps in reverse, checking each one. readSave fetches the
 * bytes through fileio, passes them to decodeSave and sorts the outcome into a SaveStatus. No
 * state is kept between calls.
 */
#include "engine/save/SaveCodec.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/crypto/Cipher.h"
#include "engine/crypto/Crypto.h"
#include "engine/save/Pbkdf2.h"
#include "engine/save/detail/FileIo.h"
#include "engine/text/JsonNesting.h"

namespace engine {
namespace {

constexpr char kChannel[] = "save";
constexpr char kMagic[] = "Salted__";
// Stated apart from the array because sizeof kMagic is 9: it counts the terminating zero, which is
// not part of the header.
constexpr size_t kMagicSize = 8;
constexpr size_t kSaltSize = 8;
constexpr size_t kKeySize = 32;
constexpr size_t kIvSize = 16;
constexpr int kIterations = 10000;

using Bytes = std::vector<unsigned char>;

struct KeyAndIv {
  unsigned char key[kKeySize];
  unsigned char iv[kIvSize];
};

// A single 48-byte derivation is split into the key (bytes 0 to 31) and the IV (bytes 32 to 47).
// That order is part of the file format, so changing it would make existing saves unreadable.
// `salt` must point to at least kSaltSize bytes.
std::optional<KeyAndIv> deriveKey(const std::string& password, const unsigned char* salt) {
  unsigned char out[kKeySize + kIvSize];
  if (!crypto::pbkdf2HmacSha256(password, salt, kSaltSize, kIterations, out, sizeof out)) return std::nullopt;
  KeyAndIv result;
  std::memcpy(result.key, out, kKeySize);
  std::memcpy(result.iv, out + kKeySize, kIvSize);
  OPENSSL_cleanse(out, sizeof out);
  return result;
}

std::optional<Bytes> runAes(bool encipher, const KeyAndIv& secret, const unsigned char* data, size_t size) {
  return crypto::runCipher("AES-256-CBC",
                           encipher ? crypto::CipherDirection::Encipher : crypto::CipherDirection::Decipher,
                           secret.key, secret.iv, std::span(data, size));
}

}  // namespace

std::vector<unsigned char> encodeSave(const SaveJson& keys, const SaveSettings& settings) {
  std::string text = keys.dump();
  Bytes plain(text.begin(), text.end());
  // A JSON dump is at least one character long (an empty map gives "{}"), so an empty result can
  // stand for failure alone.
  if (settings.encryption == SaveEncryption::None) return plain;
  Bytes out(kMagic, kMagic + kMagicSize);
  unsigned char salt[kSaltSize];
  // Both key and IV come from the salt, so a new salt changes both, and saving the same keys twice
  // gives different bytes. Without random bytes nothing is encoded.
  if (RAND_bytes_ex(crypto::libraryContext(), salt, kSaltSize, 0) != 1) return {};
  std::optional<KeyAndIv> secret = deriveKey(settings.password, salt);
  if (!secret) return {};
  std::optional<Bytes> body = runAes(true, *secret, plain.data(), plain.size());
  // Wiped before `body` is checked, so the key is cleared on the failing path too.
  OPENSSL_cleanse(&*secret, sizeof *secret);
  if (!body) return {};
  // Sized once and filled in place: g++ 12 misreads a growing insert here as an overrun (-Warray-bounds).
  out.resize(kMagicSize + kSaltSize + body->size());
  std::copy(salt, salt + kSaltSize, out.begin() + kMagicSize);
  // Padding fills up the last 16-byte block: 100 bytes of JSON become 112 enciphered bytes, and
  // 128 with the header.
  std::copy(body->begin(), body->end(), out.begin() + kMagicSize + kSaltSize);
  return out;
}

std::optional<SaveJson> decodeSave(const std::vector<unsigned char>& bytes, const SaveSettings& settings,
                                   std::string& error) {
  Bytes plain;
  if (settings.encryption == SaveEncryption::None) {
    plain = bytes;
  } else {
    // The length is tested first, so that memcmp and the salt pointer stay inside the buffer. A
    // file of exactly 16 bytes passes and goes on with an empty body.
    if (bytes.size() < kMagicSize + kSaltSize || std::memcmp(bytes.data(), kMagic, kMagicSize) != 0) {
      error = "not an enciphered save (bad header)";
      return std::nullopt;
    }
    const unsigned char* salt = bytes.data() + kMagicSize;
    std::optional<KeyAndIv> secret = deriveKey(settings.password, salt);
    if (!secret) {
      error = "key derivation failed";
      return std::nullopt;
    }
    size_t offset = kMagicSize + kSaltSize;
    std::optional<Bytes> body = runAes(false, *secret, bytes.data() + offset, bytes.size() - offset);
    OPENSSL_cleanse(&*secret, sizeof *secret);
    // A wrong password normally shows up as bad padding, but the padding can come out valid by
    // chance. The JSON checks below then have to catch it.
    if (!body) {
      error = "cannot decipher (wrong password or damaged file)";
      return std::nullopt;
    }
    plain = std::move(*body);
  }
  const std::string_view text(reinterpret_cast<const char*>(plain.data()), plain.size());
  // Runs on the raw text, so content nested too deeply is refused before the parser builds
  // anything from it.
  if (jsonNestingExceeds(text)) {
    error = "the content is not valid JSON: " + jsonNestingError();
    return std::nullopt;
  }
  // With exceptions switched off, a syntax error gives a discarded value instead of a throw.
  SaveJson keys = SaveJson::parse(text, nullptr, false);
  if (keys.is_discarded()) {
    error = "the content is not valid JSON";
    return std::nullopt;
  }
  // Text such as [1] or 5 is valid JSON but has no keys to look up.
  if (!keys.is_object()) {
    error = "the content is not a JSON object";
    return std::nullopt;
  }
  return keys;
}

SaveRead readSave(const std::filesystem::path& path, const SaveSettings& settings) {
  using Kind = fileio::ReadResult::Kind;
  SaveRead result;
  fileio::ReadResult file = fileio::readRegularFile(path, kMaxSaveFileSize);
  const std::string name = path.filename().string();
  // The statuses decide what SaveFile may do with the file later: Failed must not become Corrupt,
  // or a good file that was only out of reach could be moved aside. Missing returns with no log
  // line and no error text.
  switch (file.kind) {
    case Kind::Missing:
      result.status = SaveStatus::Missing;
      return result;
    case Kind::Failed:
      result.status = SaveStatus::Inaccessible;
      result.error = file.error;
      Log::error("SaveFile: " + name + " cannot be read: " + result.error, kChannel);
      return result;
    case Kind::Unfit:
      result.status = SaveStatus::Corrupt;
      result.error = file.error;
      Log::warning("SaveFile: " + name + " cannot be read: " + result.error, kChannel);
      return result;
    case Kind::Read:
      break;
  }
  std::optional<SaveJson> keys = decodeSave(file.bytes, settings, result.error);
  if (!keys) {
    result.status = SaveStatus::Corrupt;
    Log::warning("SaveFile: " + name + " cannot be read: " + result.error, kChannel);
    return result;
  }
  result.status = SaveStatus::Ok;
  result.keys = std::move(*keys);
  // The raw bytes travel with the keys so that SaveFile can write them out as the backup without
  // encoding again.
  result.bytes = std::move(file.bytes);
  return result;
}

}  // namespace engine
