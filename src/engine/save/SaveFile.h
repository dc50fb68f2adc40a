#pragma once
// The save-game store: named JSON objects in one file, read once when opened (SaveCodec's readSave) and
// written back whole.
// Writes are atomic: a temporary file in the same folder is synced and renamed over the old file, and the
// previous good file is kept as "<name>.bak". A file that cannot be read is never overwritten silently.
// Every system call goes through SystemCalls.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/save/SaveCodec.h"

namespace engine {

class SaveFile {
 public:
  using Json = SaveJson;
  static constexpr std::size_t kMaxFileSize = kMaxSaveFileSize;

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
