/*
 * Puts bytes into a file named by path, either by replacing it whole through fileio::writeNewFile
 * or by adding to its end. Appending opens the path without following a link, checks that the
 * opened descriptor is a regular file, then writes until all the text is out and closes it. The
 * error messages built here name only the file, not its folder.
 */
#include "engine/save/FileWrites.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "engine/save/SystemCalls.h"
#include "engine/save/UniqueFd.h"
#include "engine/save/detail/FileIo.h"

namespace engine {

namespace {

// Non-blocking, so that a pipe without a reader fails at once instead of hanging the game.
constexpr int kAppendFlags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

UniqueFd openForAppend(const std::filesystem::path& path, std::string& error) {
  SystemCalls& sys = SystemCalls::current();
  const std::string name = path.filename().string();
  UniqueFd fd(sys.open(path.c_str(), kAppendFlags, 0600));
  // With O_NOFOLLOW, open reports a link under the name as ELOOP. The second open adds O_EXCL, so
  // it fails if anything has appeared under the name since the removal.
  if (!fd && errno == ELOOP) {
    if (!fileio::removeFile(path, error)) return UniqueFd();
    fd = UniqueFd(sys.open(path.c_str(), kAppendFlags | O_EXCL, 0600));
  }
  if (!fd) {
    error = fileio::describeErrno("cannot open " + name, errno);
    return UniqueFd();
  }
  struct ::stat info {};
  if (sys.fstat(fd.get(), &info) != 0) {
    error = fileio::describeErrno("cannot check " + name, errno);
    return UniqueFd();
  }
  // The check is on the descriptor, not the path, so what was checked is what gets written. A pipe
  // that has a reader opens without error and is turned away here.
  if (!S_ISREG(info.st_mode)) {
    error = name + " is not a regular file";
    return UniqueFd();
  }
  return fd;
}

}  // namespace

bool writeFileAfresh(const std::filesystem::path& path, std::span<const unsigned char> bytes,
                     std::string& error) {
  return fileio::writeNewFile(path, fileio::Bytes(bytes.begin(), bytes.end()), error);
}

bool appendToFile(const std::filesystem::path& path, std::string_view text, std::string& error) {
  UniqueFd fd = openForAppend(path, error);
  if (!fd) return false;
  SystemCalls& sys = SystemCalls::current();
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = sys.write(fd.get(), text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write may take only part of the text: of 10 bytes, a first write of 6 leaves `done` at 6
    // and the next pass offers the last 4. A return of 0 sets no errno, so it is reported as a
    // full disk. Bytes already appended stay in the file.
    if (n <= 0) {
      error = fileio::describeErrno("cannot write " + path.filename().string(), n < 0 ? errno : ENOSPC);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  // Some file systems report a failed write only at close, so the append counts as done only after
  // this succeeds.
  if (fd.close() != 0) {
    error = fileio::describeErrno("cannot close " + path.filename().string(), errno);
    return false;
  }
  return true;
}

}  // namespace engine
