#pragma once
// The save-game store: named JSON objects in one file, read once when opened and written back whole.
// An enciphered file has the layout of `openssl enc -aes-256-cbc -pbkdf2 -iter 10000 -md sha256`:
// "Salted__", an 8-byte salt (fresh on every write), then AES-256-CBC with PKCS#7 padding, key and IV
// from PBKDF2-HMAC-SHA256(password, salt, 10000 rounds, 32 + 16 bytes).
// Writes are atomic: a temporary file in the same folder is synced and renamed over the old file, and the
// previous good file is kept as "<name>.bak". A file that cannot be read is never overwritten silently.
// Only a regular file of at most kMaxFileSize bytes is read; every system call goes through SystemCalls.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

enum class SaveEncryption { None, Aes };

struct SaveSettings {
  SaveEncryption encryption = SaveEncryption::Aes;
  std::string password;  // never logged
};

// Corrupt: the bytes (or what stands under the name) cannot be a save. Inaccessible: the file could not
// be checked, opened or read, which says nothing about its content, so it must be neither moved nor
// replaced.
enum class SaveStatus { Missing, Ok, Corrupt, Inaccessible };

class SaveFile {
 public:
  using Json = nlohmann::ordered_json;
  // Far above any real record; a bigger file is refused unread, and never written.
  static constexpr std::size_t kMaxFileSize = 4 * 1024 * 1024;

  // A relative name lives in the persistent data folder. The file is read here.
  SaveFile(const std::filesystem::path& fileName, SaveSettings settings);

  SaveStatus status() const { return status_; }
  // Why the file is Corrupt or Inaccessible, or why the last sync failed; empty otherwise.
  const std::string& error() const { return error_; }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path backupPath() const;

  bool keyExists(std::string_view key) const;
  std::optional<Json> load(std::string_view key) const;
  // In memory only, until sync().
  void save(std::string_view key, Json value);

  // Writes every key to storage. While the file on disk is Corrupt or Inaccessible this refuses (returns
  // false) unless `replaceCorrupt` is set. Failures are logged and return false; the old file stays as it
  // was.
  bool sync(bool replaceCorrupt = false);
  // Renames the file on disk to "<name><suffix>" and forgets what was read; the store is then Missing.
  // Refused while Inaccessible: what could not be read is left where it is.
  bool moveAside(std::string_view suffix);

  // The file body for a key map, and back. decode gives nothing and sets `error` when the bytes cannot be
  // read (bad header, bad padding, bad JSON or JSON nested too deeply, not an object).
  static std::vector<unsigned char> encode(const Json& keys, const SaveSettings& settings);
  static std::optional<Json> decode(const std::vector<unsigned char>& bytes, const SaveSettings& settings,
                                    std::string& error);

 private:
  void read();
  bool writeAtomically(const std::vector<unsigned char>& bytes);
  bool keepBackup();
  bool fail(std::string error);

  std::filesystem::path path_;
  SaveSettings settings_;
  SaveStatus status_ = SaveStatus::Missing;
  std::string error_;
  Json keys_ = Json::object();
  // The bytes of the file on disk as last read or written while Ok: the next sync keeps them as the backup.
  std::vector<unsigned char> onDisk_;
};

}  // namespace engine
