#pragma once
// The system calls of the save store and the data-folder lock, behind one interface so that a test can
// make any one of them fail. Each forwards to the POSIX call of its name, returns what it returns and
// leaves errno as it leaves it.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace engine {

class SystemCalls {
 public:
  virtual ~SystemCalls() = default;

  virtual int stat(const char* path, struct ::stat* out);
  virtual int fstat(int fd, struct ::stat* out);
  virtual int open(const char* path, int flags, mode_t mode);
  virtual ssize_t read(int fd, void* buffer, size_t size);
  virtual ssize_t write(int fd, const void* buffer, size_t size);
  virtual int fsync(int fd);
  virtual int rename(const char* from, const char* to);
  virtual int unlink(const char* path);
  virtual int flock(int fd, int operation);

  // The calls in use: the system's, or those a test installed.
  static SystemCalls& current();

  // Installs `calls` for its lifetime (tests); the previous calls come back when it goes.
  class Override {
   public:
    explicit Override(SystemCalls& calls);
    ~Override();
    Override(const Override&) = delete;
    Override& operator=(const Override&) = delete;

   private:
    SystemCalls* previous_;
  };
};

}  // namespace engine
