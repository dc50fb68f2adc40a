#include "app/WritableFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::string WritableFolderProblem(const std::filesystem::path& folder) {
  // A real file rather than access(2): a read-only mount or a full inode table refuse root too.
  std::string path = (folder / ".write-check-XXXXXX").string();
  const int fd = ::mkstemp(path.data());
  if (fd < 0) return "the data folder " + folder.string() + " cannot be written: " + std::strerror(errno);
  ::close(fd);
  ::unlink(path.c_str());
  return {};
}
