/*
 * Passes file calls straight to the operating system, leaving errno as the call set it for the
 * caller to read. Callers go through current(), which returns the installed override if there is
 * one and the shared default otherwise.
 */
#include "engine/save/SystemCalls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

namespace {

SystemCalls& systemOnes() {
  static SystemCalls calls;
  return calls;
}

// Returns a reference to the pointer itself, so Override can both read and replace it. Null means
// that no override is installed.
SystemCalls*& installed() {
  static SystemCalls* calls = nullptr;
  return calls;
}

}  // namespace

int SystemCalls::stat(const char* path, struct ::stat* out) {
  return ::stat(path, out);
}
int SystemCalls::fstat(int fd, struct ::stat* out) {
  return ::fstat(fd, out);
}
int SystemCalls::open(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}
ssize_t SystemCalls::read(int fd, void* buffer, size_t size) {
  return ::read(fd, buffer, size);
}
ssize_t SystemCalls::write(int fd, const void* buffer, size_t size) {
  return ::write(fd, buffer, size);
}
int SystemCalls::fsync(int fd) {
  return ::fsync(fd);
}
int SystemCalls::rename(const char* from, const char* to) {
  return ::rename(from, to);
}
int SystemCalls::unlink(const char* path) {
  return ::unlink(path);
}
int SystemCalls::flock(int fd, int operation) {
  return ::flock(fd, operation);
}

SystemCalls& SystemCalls::current() {
  SystemCalls* calls = installed();
  return calls ? *calls : systemOnes();
}

// Only the address is kept, so `calls` must outlive the override. Remembering the previous one
// lets overrides nest, provided they end in reverse order.
SystemCalls::Override::Override(SystemCalls& calls) : previous_(installed()) {
  installed() = &calls;
}

SystemCalls::Override::~Override() {
  installed() = previous_;
}

}  // namespace engine
