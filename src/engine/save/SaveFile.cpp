#include "engine/save/SaveFile.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

#include "engine/app/Application.h"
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

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path result = path;
  result += std::string(suffix);
  return result;
}

}  // namespace

SaveFile::SaveFile(const std::filesystem::path& fileName, SaveSettings settings)
    : path_(fileName.is_absolute() ? fileName
                                   : std::filesystem::path(Application::persistentDataPath()) / fileName),
      settings_(std::move(settings)) {
  read();
}

std::filesystem::path SaveFile::backupPath() const {
  return withSuffix(path_, ".bak");
}

void SaveFile::read() {
  using Kind = fileio::ReadResult::Kind;
  keys_ = Json::object();
  error_.clear();
  onDisk_.clear();
  fileio::ReadResult file = fileio::readRegularFile(path_, kMaxFileSize);
  const std::string name = path_.filename().string();
  switch (file.kind) {
    case Kind::Missing:
      status_ = SaveStatus::Missing;
      return;
    case Kind::Failed:
      status_ = SaveStatus::Inaccessible;
      error_ = file.error;
      Log::error("SaveFile: " + name + " cannot be read: " + error_, kChannel);
      return;
    case Kind::Unfit:
      status_ = SaveStatus::Corrupt;
      error_ = file.error;
      Log::warning("SaveFile: " + name + " cannot be read: " + error_, kChannel);
      return;
    case Kind::Read:
      break;
  }
  std::optional<Json> keys = decode(file.bytes, settings_, error_);
  if (!keys) {
    status_ = SaveStatus::Corrupt;
    Log::warning("SaveFile: " + name + " cannot be read: " + error_, kChannel);
    return;
  }
  keys_ = std::move(*keys);
  onDisk_ = std::move(file.bytes);
  status_ = SaveStatus::Ok;
}

bool SaveFile::keyExists(std::string_view key) const {
  return keys_.contains(key);
}

std::optional<SaveFile::Json> SaveFile::load(std::string_view key) const {
  auto it = keys_.find(key);
  if (it == keys_.end()) return std::nullopt;
  return *it;
}

void SaveFile::save(std::string_view key, Json value) {
  keys_[std::string(key)] = std::move(value);
}

Bytes SaveFile::encode(const Json& keys, const SaveSettings& settings) {
  std::string text = keys.dump();
  Bytes plain(text.begin(), text.end());
  if (settings.encryption == SaveEncryption::None) return plain;
  Bytes out(kMagic, kMagic + kMagicSize);
  unsigned char salt[kSaltSize];
  if (RAND_bytes_ex(crypto::libraryContext(), salt, kSaltSize, 0) != 1) return {};
  std::optional<KeyAndIv> secret = deriveKey(settings.password, salt);
  if (!secret) return {};
  std::optional<Bytes> body = runAes(true, *secret, plain.data(), plain.size());
  OPENSSL_cleanse(&*secret, sizeof *secret);
  if (!body) return {};
  // Sized once and filled in place: g++ 12 misreads a growing insert here as an overrun (-Warray-bounds).
  out.resize(kMagicSize + kSaltSize + body->size());
  std::copy(salt, salt + kSaltSize, out.begin() + kMagicSize);
  std::copy(body->begin(), body->end(), out.begin() + kMagicSize + kSaltSize);
  return out;
}

std::optional<SaveFile::Json> SaveFile::decode(const Bytes& bytes, const SaveSettings& settings,
                                               std::string& error) {
  Bytes plain;
  if (settings.encryption == SaveEncryption::None) {
    plain = bytes;
  } else {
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
    if (!body) {
      error = "cannot decipher (wrong password or damaged file)";
      return std::nullopt;
    }
    plain = std::move(*body);
  }
  const std::string_view text(reinterpret_cast<const char*>(plain.data()), plain.size());
  if (jsonNestingExceeds(text)) {
    error = "the content is not valid JSON: " + jsonNestingError();
    return std::nullopt;
  }
  Json keys = Json::parse(text, nullptr, false);
  if (keys.is_discarded()) {
    error = "the content is not valid JSON";
    return std::nullopt;
  }
  if (!keys.is_object()) {
    error = "the content is not a JSON object";
    return std::nullopt;
  }
  return keys;
}

bool SaveFile::sync(bool replaceCorrupt) {
  if ((status_ == SaveStatus::Corrupt || status_ == SaveStatus::Inaccessible) && !replaceCorrupt) {
    Log::error("SaveFile: " + path_.filename().string() +
                   " is unreadable on disk; not overwriting it (move it aside first)",
               kChannel);
    return false;
  }
  Bytes bytes = encode(keys_, settings_);
  if (bytes.empty()) return fail("cannot encipher the save");
  // The next start would refuse a file this size and take the player for new.
  if (bytes.size() > kMaxFileSize)
    return fail("the save would be " + std::to_string(bytes.size()) + " bytes, over the limit of " +
                std::to_string(kMaxFileSize));
  if (!writeAtomically(bytes)) return false;
  onDisk_ = std::move(bytes);
  status_ = SaveStatus::Ok;
  error_.clear();
  return true;
}

bool SaveFile::fail(std::string error) {
  error_ = std::move(error);
  Log::error("SaveFile: " + error_, kChannel);
  return false;
}

bool SaveFile::writeAtomically(const Bytes& bytes) {
  std::error_code ec;
  const std::filesystem::path folder = path_.parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  const std::filesystem::path temp = withSuffix(path_, ".tmp");
  std::string error;
  if (!fileio::writeNewFile(temp, bytes, error)) {
    std::string ignored;
    fileio::removeFile(temp, ignored);
    return fail(error);
  }
  // The main file stays in place until the final rename, so a kill at any point leaves a readable save.
  if (!keepBackup()) Log::warning("SaveFile: could not keep the backup: " + error_, kChannel);
  if (!fileio::renameFile(temp, path_, error)) {
    std::string ignored;
    fileio::removeFile(temp, ignored);
    return fail(error);
  }
  fileio::syncFolder(folder);
  return true;
}

// The file being replaced was read fine or written by us: its bytes become the backup. A file that could
// not be read never does, so the backup always holds a save that reads.
bool SaveFile::keepBackup() {
  if (status_ != SaveStatus::Ok || onDisk_.empty()) return true;
  const std::filesystem::path backupTemp = withSuffix(path_, ".bak.tmp");
  std::string error;
  if (fileio::writeNewFile(backupTemp, onDisk_, error) && fileio::renameFile(backupTemp, backupPath(), error))
    return true;
  std::string ignored;
  fileio::removeFile(backupTemp, ignored);
  error_ = error;
  return false;
}

bool SaveFile::moveAside(std::string_view suffix) {
  const std::filesystem::path target = withSuffix(path_, suffix);
  if (status_ == SaveStatus::Inaccessible) {
    Log::error(
        "SaveFile: not moving " + path_.filename().string() + " aside: it could not be read (" + error_ + ")",
        kChannel);
    return false;
  }
  std::string error;
  if (!fileio::renameFile(path_, target, error)) {
    Log::error("SaveFile: cannot move " + path_.filename().string() + " aside: " + error, kChannel);
    return false;
  }
  Log::warning("SaveFile: moved " + path_.filename().string() + " aside as " + target.filename().string(),
               kChannel);
  fileio::syncFolder(path_.parent_path());
  keys_ = Json::object();
  onDisk_.clear();
  status_ = SaveStatus::Missing;
  error_.clear();
  return true;
}

}  // namespace engine
