/*
 * Creates the data folder if needed, opens it and takes a non-blocking exclusive lock on that
 * descriptor. A failed step fills the error and returns nothing.
 */
#include "engine/save/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <system_error>

#include "engine/save/SystemCalls.h"
#include "engine/save/detail/FileIo.h"

namespace engine {

std::optional<DataFolderLock> DataFolderLock::acquire(const std::filesystem::path& folder,
                                                      std::string& error) {
  const std::string shown = folder.string();
  std::error_code ec;
  // A path that exists but is no folder skips creation, so that the open below fails with ENOTDIR
  // and gives the clearer message.
  if (!std::filesystem::is_directory(folder, ec) && !std::filesystem::exists(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      error = "cannot create the data folder " + shown + ": " + ec.message();
      return std::nullopt;
    }
  }
  SystemCalls& sys = SystemCalls::current();
  // The lock belongs to the open file description, so without O_CLOEXEC a launched program could
  // inherit it and keep the folder locked after the game ends.
  UniqueFd fd(sys.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
  if (!fd) {
    error = errno == ENOTDIR ? "the data folder " + shown + " is not a folder"
                             : fileio::describeErrno("cannot open the data folder " + shown, errno);
    return std::nullopt;
  }
  if (sys.flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    error = errno == EWOULDBLOCK ? "another quarnfell is using the data folder " + shown
                                 : fileio::describeErrno("cannot lock the data folder " + shown, errno);
    return std::nullopt;
  }
  // The descriptor moves into the result, because closing it would release the lock.
  return DataFolderLock(folder, std::move(fd));
}

}  // namespace engine
