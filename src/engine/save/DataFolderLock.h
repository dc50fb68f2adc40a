#pragma once
// An exclusive lock on the data folder for as long as the game runs, so that a second copy on the same
// folder cannot race the first one's saves (they share the temporary file names). The lock is taken on the
// folder itself, so nothing is written there, and the system drops it when the process ends, however it
// ends.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/save/UniqueFd.h"

namespace engine {

class DataFolderLock {
 public:
  // Creates the folder when it is missing and locks it without waiting. Empty, with `error` set, when the
  // path is no folder, cannot be opened, or another process holds the lock.
  static std::optional<DataFolderLock> acquire(const std::filesystem::path& folder, std::string& error);

  const std::filesystem::path& folder() const { return folder_; }

 private:
  DataFolderLock(std::filesystem::path folder, UniqueFd fd)
      : folder_(std::move(folder)), fd_(std::move(fd)) {}

  std::filesystem::path folder_;
  UniqueFd fd_;
};

}  // namespace engine
