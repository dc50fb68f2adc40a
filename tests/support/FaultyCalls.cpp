/*
 * Stands between the save store and the real system calls: each override first asks fails(), and
 * returns -1 or passes the call on to SystemCalls. Calls on descriptors are matched by path too,
 * through the table that open() fills.
 */
#include "support/FaultyCalls.h"

#include <cerrno>

namespace testsupport {

bool FaultyCalls::fails(Call call, std::string_view path) {
  if (call != fault_.call) return false;
  if (!fault_.pathEnd.empty() && !path.ends_with(fault_.pathEnd)) return false;
  // Only calls that passed both filters are counted. With fromUse 2 the first match goes through
  // at uses_ 1, and the second and later ones fail.
  if (++uses_ < fault_.fromUse) return false;
  ++failures_;
  errno = fault_.error;
  return true;
}

// A descriptor without a recorded path gives an empty string, which matches only a fault with an
// empty pathEnd.
std::string FaultyCalls::pathOf(int fd) const {
  return fd >= 0 && fd < 1024 ? openedPaths_[fd] : std::string();
}

int FaultyCalls::stat(const char* path, struct ::stat* out) {
  return fails(Call::Stat, path) ? -1 : SystemCalls::stat(path, out);
}
int FaultyCalls::fstat(int fd, struct ::stat* out) {
  return fails(Call::Fstat, pathOf(fd)) ? -1 : SystemCalls::fstat(fd, out);
}
int FaultyCalls::open(const char* path, int flags, mode_t mode) {
  if (fails(Call::Open, path)) return -1;
  int fd = SystemCalls::open(path, flags, mode);
  if (fd >= 0 && fd < 1024) openedPaths_[fd] = path;
  return fd;
}
ssize_t FaultyCalls::read(int fd, void* buffer, size_t size) {
  return fails(Call::Read, pathOf(fd)) ? -1 : SystemCalls::read(fd, buffer, size);
}
ssize_t FaultyCalls::write(int fd, const void* buffer, size_t size) {
  return fails(Call::Write, pathOf(fd)) ? -1 : SystemCalls::write(fd, buffer, size);
}
int FaultyCalls::fsync(int fd) {
  return fails(Call::Fsync, pathOf(fd)) ? -1 : SystemCalls::fsync(fd);
}
// Matches the name on either side, so that a test can fail the move of a file or the move onto one.
int FaultyCalls::rename(const char* from, const char* to) {
  // When neither name matches, from is passed on and fails() turns it down.
  const char* named = std::string_view(to).ends_with(fault_.pathEnd) ? to : from;
  return fails(Call::Rename, named) ? -1 : SystemCalls::rename(from, to);
}
int FaultyCalls::unlink(const char* path) {
  return fails(Call::Unlink, path) ? -1 : SystemCalls::unlink(path);
}
int FaultyCalls::flock(int fd, int operation) {
  return fails(Call::Flock, pathOf(fd)) ? -1 : SystemCalls::flock(fd, operation);
}

}  // namespace testsupport
