#include "engine/save/SaveFile.h"

#include <algorithm>

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/crypto/Cipher.h"
#include "engine/crypto/Crypto.h"
#include "engine/save/Pbkdf2.h"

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

std::optional<Bytes> readAll(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return std::nullopt;
  }
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "cannot read the file";
    return std::nullopt;
  }
  return bytes;
}

bool writeAndSync(const std::filesystem::path& path, const Bytes& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    done += size_t(n);
  }
  bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

void syncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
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
  keys_ = Json::object();
  error_.clear();
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) {
    status_ = SaveStatus::Missing;
    return;
  }
  std::optional<Bytes> bytes = readAll(path_, error_);
  std::optional<Json> keys = bytes ? decode(*bytes, settings_, error_) : std::nullopt;
  if (!keys) {
    status_ = SaveStatus::Corrupt;
    Log::warning("SaveFile: " + path_.filename().string() + " cannot be read: " + error_, kChannel);
    return;
  }
  keys_ = std::move(*keys);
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
  Json keys = Json::parse(plain.begin(), plain.end(), nullptr, false);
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
  if (status_ == SaveStatus::Corrupt && !replaceCorrupt) {
    Log::error("SaveFile: " + path_.filename().string() +
                   " is unreadable on disk; not overwriting it (move it aside first)",
               kChannel);
    return false;
  }
  Bytes bytes = encode(keys_, settings_);
  if (bytes.empty()) {
    error_ = "cannot encipher the save";
    Log::error("SaveFile: " + error_, kChannel);
    return false;
  }
  if (!writeAtomically(bytes)) return false;
  status_ = SaveStatus::Ok;
  error_.clear();
  return true;
}

bool SaveFile::writeAtomically(const Bytes& bytes) {
  std::error_code ec;
  std::filesystem::path folder = path_.parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  std::filesystem::path temp = withSuffix(path_, ".tmp");
  if (!writeAndSync(temp, bytes)) {
    error_ = std::string("cannot write ") + temp.filename().string() + ": " + std::strerror(errno);
    Log::error("SaveFile: " + error_, kChannel);
    std::filesystem::remove(temp, ec);
    return false;
  }
  // The file being replaced was read fine (or written by us): it becomes the backup. The main file stays
  // in place until the final rename, so a kill at any point leaves a readable save.
  if (status_ == SaveStatus::Ok && std::filesystem::exists(path_, ec)) {
    std::filesystem::path backupTemp = withSuffix(path_, ".bak.tmp");
    std::filesystem::copy_file(path_, backupTemp, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec) std::filesystem::rename(backupTemp, backupPath(), ec);
    if (ec) {
      Log::warning("SaveFile: could not keep the backup: " + ec.message(), kChannel);
      std::filesystem::remove(backupTemp, ec);
    }
  }
  std::filesystem::rename(temp, path_, ec);
  if (ec) {
    error_ = "cannot replace " + path_.filename().string() + ": " + ec.message();
    Log::error("SaveFile: " + error_, kChannel);
    std::filesystem::remove(temp, ec);
    return false;
  }
  syncFolder(folder);
  return true;
}

bool SaveFile::moveAside(std::string_view suffix) {
  std::filesystem::path target = withSuffix(path_, suffix);
  std::error_code ec;
  std::filesystem::rename(path_, target, ec);
  if (ec) {
    Log::error("SaveFile: cannot move " + path_.filename().string() + " aside: " + ec.message(), kChannel);
    return false;
  }
  Log::warning("SaveFile: moved " + path_.filename().string() + " aside as " + target.filename().string(),
               kChannel);
  syncFolder(path_.parent_path());
  keys_ = Json::object();
  status_ = SaveStatus::Missing;
  error_.clear();
  return true;
}

}  // namespace engine
