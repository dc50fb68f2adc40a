/*
 * Keeps a save's keys in memory between one read in the constructor and rewrites of the whole file
 * by sync(). load() and save() touch only the map. sync() encodes it, writes a temporary file,
 * stores the previous good bytes as the backup and renames the temporary file into place. status_
 * decides whether the file may be replaced and onDisk_ what the backup receives, so sync() and
 * moveAside() update them only once the change on disk has succeeded.
 */
#include "engine/save/SaveFile.h"

#include <string_view>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/save/detail/FileIo.h"

namespace engine {
namespace {

constexpr char kChannel[] = "save";
using Bytes = std::vector<unsigned char>;

// Appends to the file name itself, so "a.dat" with ".bak" gives "a.dat.bak" in the same folder. An
// atomic rename needs both names on one file system.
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

// Unless the status is Ok the map ends up empty, so a damaged save looks like a new one to load();
// only status() tells them apart.
void SaveFile::read() {
  SaveRead file = readSave(path_, settings_);
  status_ = file.status;
  keys_ = std::move(file.keys);
  onDisk_ = std::move(file.bytes);
  error_ = std::move(file.error);
}

bool SaveFile::keyExists(std::string_view key) const {
  return keys_.contains(key);
}

// Gives a copy, so changes to it reach the store only through save(). A stored JSON null comes
// back as a value, not as nullopt.
std::optional<SaveFile::Json> SaveFile::load(std::string_view key) const {
  auto it = keys_.find(key);
  if (it == keys_.end()) return std::nullopt;
  return *it;
}

void SaveFile::save(std::string_view key, Json value) {
  keys_[std::string(key)] = std::move(value);
}

bool SaveFile::sync(bool replaceCorrupt) {
  if ((status_ == SaveStatus::Corrupt || status_ == SaveStatus::Inaccessible) && !replaceCorrupt) {
    Log::error("SaveFile: " + path_.filename().string() +
                   " is unreadable on disk; not overwriting it (move it aside first)",
               kChannel);
    return false;
  }
  Bytes bytes = encodeSave(keys_, settings_);
  if (bytes.empty()) return fail("cannot encipher the save");
  // The next start would refuse a file this size and take the player for new.
  if (bytes.size() > kMaxFileSize)
    return fail("the save would be " + std::to_string(bytes.size()) + " bytes, over the limit of " +
                std::to_string(kMaxFileSize));
  // On failure the map, status and onDisk_ are unchanged, so sync() can simply be called again.
  if (!writeAtomically(bytes)) return false;
  // These bytes become the backup at the next sync: after writing A and then B, the file holds B
  // and the backup A.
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
  // `ec` is not looked at: if the folder cannot be made, writing the temporary file fails next and
  // gives the reason.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  const std::filesystem::path temp = withSuffix(path_, ".tmp");
  std::string error;
  if (!fileio::writeNewFile(temp, bytes, error)) {
    std::string ignored;
    // The cleanup reports into its own string, so `error` still holds the cause of the failed
    // write.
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
  // Syncing the file covers its content; the rename is a change to the folder and needs a sync of
  // its own.
  fileio::syncFolder(folder);
  return true;
}

// The file being replaced was read fine or written by us: its bytes become the backup. A file that could
// not be read never does, so the backup always holds a save that reads.
bool SaveFile::keepBackup() {
  // Having nothing to keep counts as success. The first sync of a missing save makes no backup,
  // and a forced write over a corrupt one leaves an existing backup alone.
  if (status_ != SaveStatus::Ok || onDisk_.empty()) return true;
  // Written under its own temporary name, so the old backup stays whole until the new one is
  // complete.
  const std::filesystem::path backupTemp = withSuffix(path_, ".bak.tmp");
  std::string error;
  if (fileio::writeNewFile(backupTemp, onDisk_, error) && fileio::renameFile(backupTemp, backupPath(), error))
    return true;
  std::string ignored;
  fileio::removeFile(backupTemp, ignored);
  // sync() clears this once the new save is in place, so a failed backup then shows only in the
  // log.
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
  // Keys set but not yet synced are dropped as well. With the status Missing, the next sync() is
  // allowed without `replaceCorrupt` and makes no backup.
  keys_ = Json::object();
  onDisk_.clear();
  status_ = SaveStatus::Missing;
  error_.clear();
  return true;
}

}  // namespace engine
