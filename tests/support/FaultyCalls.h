#pragma once
// System calls for the save store that fail on request: the chosen call, on a path ending with the given
// name (any path when empty), fails with the given errno from its n-th matching use on. Installed for the
// object's lifetime.
#include <sys/stat.h>

#include <string>
#include <string_view>

#include "engine/save/SystemCalls.h"

namespace testsupport {

enum class Call { Stat, Fstat, Open, Read, Write, Fsync, Rename, Unlink, Flock };

struct Fault {
  Call call = Call::Open;
  std::string pathEnd;  // for calls on descriptors: the path the descriptor was opened with
  int error = 0;
  int fromUse = 1;  // the first matching use that fails
};

class FaultyCalls : public engine::SystemCalls {
 public:
  explicit FaultyCalls(Fault fault) : fault_(std::move(fault)), installed_(*this) {}

  int failures() const { return failures_; }

  int stat(const char* path, struct ::stat* out) override;
  int fstat(int fd, struct ::stat* out) override;
  int open(const char* path, int flags, mode_t mode) override;
  ssize_t read(int fd, void* buffer, size_t size) override;
  ssize_t write(int fd, const void* buffer, size_t size) override;
  int fsync(int fd) override;
  int rename(const char* from, const char* to) override;
  int unlink(const char* path) override;
  int flock(int fd, int operation) override;

 private:
  bool fails(Call call, std::string_view path);
  std::string pathOf(int fd) const;

  Fault fault_;
  int uses_ = 0;
  int failures_ = 0;
  std::string openedPaths_[1024];
  engine::SystemCalls::Override installed_;
};

}  // namespace testsupport
