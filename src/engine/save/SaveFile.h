#pragma once
// The save-game store: named JSON objects in one file, read once when opened and written back whole.
// An enciphered file has the layout of `openssl enc -aes-256-cbc -pbkdf2 -iter 10000 -md sha256`:
// "Salted__", an 8-byte salt (fresh on every write), then AES-256-CBC with PKCS#7 padding, key and IV
// from PBKDF2-HMAC-SHA256(password, salt, 10000 rounds, 32 + 16 bytes).
// Writes are atomic: a temporary file in the same folder is synced and renamed over the old file, and the
// previous good file is kept as "<name>.bak". A file that cannot be read is never overwritten silently.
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

enum class SaveStatus { Missing, Ok, Corrupt };

class SaveFile {
 public:
  using Json = nlohmann::ordered_json;

  // A relative name lives in the persistent data folder. The file is read here.
  SaveFile(const std::filesystem::path& fileName, SaveSettings settings);

  SaveStatus status() const { return status_; }
  // Why the file is Corrupt (or why the last sync failed); empty otherwise.
  const std::string& error() const { return error_; }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path backupPath() const;

  bool keyExists(std::string_view key) const;
  std::optional<Json> load(std::string_view key) const;
  // In memory only, until sync().
  void save(std::string_view key, Json value);

  // Writes every key to storage. While the file on disk is Corrupt this refuses (returns false) unless
  // `replaceCorrupt` is set. Failures are logged and return false; the old file stays as it was.
  bool sync(bool replaceCorrupt = false);
  // Renames the file on disk to "<name><suffix>" and forgets what was read; the store is then Missing.
  bool moveAside(std::string_view suffix);

  // The file body for a key map, and back. decode gives nothing and sets `error` when the bytes cannot be
  // read (bad header, bad padding, bad JSON, not an object).
  static std::vector<unsigned char> encode(const Json& keys, const SaveSettings& settings);
  static std::optional<Json> decode(const std::vector<unsigned char>& bytes, const SaveSettings& settings,
                                    std::string& error);

 private:
  void read();
  bool writeAtomically(const std::vector<unsigned char>& bytes);

  std::filesystem::path path_;
  SaveSettings settings_;
  SaveStatus status_ = SaveStatus::Missing;
  std::string error_;
  Json keys_ = Json::object();
};

}  // namespace engine
