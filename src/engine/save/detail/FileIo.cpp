/*
 * Reads, writes, renames and removes whole files through SystemCalls::current(). Reads come back
 * as a ReadResult, whose kind says whether a file was absent, unsuitable or unreadable, while
 * writing, renaming and removing return a bool and fill `error` on failure. Error texts come from
 * describeErrno and carry the file name on the writing side. Descriptors are held in UniqueFd, so
 * an early return closes them. Writing, renaming and syncing the folder are separate steps, and
 * none of them calls the next.
 */
#include "engine/save/detail/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/save/SystemCalls.h"
#include "engine/save/UniqueFd.h"

namespace engine::fileio {

namespace {

// The most bytes asked for in one read call; a file larger than this takes several turns of the
// loop.
constexpr std::size_t kReadChunk = 64 * 1024;

// Builds a result with empty `bytes`, so whatever was read before a failure is dropped.
ReadResult outcome(ReadResult::Kind kind, std::string error) {
  ReadResult result;
  result.kind = kind;
  result.error = std::move(error);
  return result;
}

const char* kindOfNonFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

}  // namespace

std::string describeErrno(const std::string& what, int error) {
  return what + ": " + std::strerror(error);
}

ReadResult readRegularFile(const std::filesystem::path& path, std::size_t maxSize) {
  using Kind = ReadResult::Kind;
  SystemCalls& sys = SystemCalls::current();
  struct ::stat info {};
  // This first check only sorts out a missing or uncheckable path before anything is opened; type
  // and size are judged later, on the open descriptor.
  if (sys.stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return outcome(Kind::Missing, "");
    return outcome(Kind::Failed, describeErrno("cannot check the file", errno));
  }
  // Non-blocking, so that opening a pipe returns at once; what is not a regular file is refused below.
  UniqueFd fd(sys.open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0));
  if (!fd) {
    // The file can vanish between the check and the open, and that still counts as missing.
    if (errno == ENOENT) return outcome(Kind::Missing, "");
    return outcome(Kind::Failed, describeErrno("cannot open the file", errno));
  }
  // Asks the descriptor rather than the path, so the answer is about the very file that will be
  // read, even if the path was replaced after the first check.
  if (sys.fstat(fd.get(), &info) != 0)
    return outcome(Kind::Failed, describeErrno("cannot check the file", errno));
  if (!S_ISREG(info.st_mode))
    return outcome(Kind::Unfit, std::string("it is ") + kindOfNonFile(info.st_mode));
  const std::string tooLarge = "it is larger than " + std::to_string(maxSize) + " bytes";
  if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxSize)
    return outcome(Kind::Unfit, tooLarge);

  ReadResult result;
  result.bytes.reserve(static_cast<std::size_t>(info.st_size));
  // The one byte past the cap tells a full file from an oversized one. With a cap of 100 and 100
  // bytes read, the next request is for 1 byte: getting 0 ends the loop, getting 1 makes 101 and
  // the file is unfit.
  for (;;) {
    // The file may have grown since fstat: never read past the cap.
    const std::size_t room = std::min(kReadChunk, maxSize + 1 - result.bytes.size());
    const std::size_t at = result.bytes.size();
    result.bytes.resize(at + room);
    ssize_t got = sys.read(fd.get(), result.bytes.data() + at, room);
    // Takes back the room added for this attempt before trying again, so no unread bytes stay in
    // the result.
    if (got < 0 && errno == EINTR) {
      result.bytes.resize(at);
      continue;
    }
    if (got < 0) return outcome(Kind::Failed, describeErrno("cannot read the file", errno));
    result.bytes.resize(at + static_cast<std::size_t>(got));
    if (got == 0) break;
    if (result.bytes.size() > maxSize) return outcome(Kind::Unfit, tooLarge);
  }
  result.kind = Kind::Read;
  return result;
}

bool writeNewFile(const std::filesystem::path& path, const Bytes& bytes, std::string& error) {
  SystemCalls& sys = SystemCalls::current();
  const std::string name = path.filename().string();
  // O_EXCL makes the open fail if the name exists, so the old entry has to go first.
  if (!removeFile(path, error)) return false;
  UniqueFd fd(sys.open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd) {
    error = describeErrno("cannot create " + name, errno);
    return false;
  }
  std::size_t done = 0;
  // A write may take only part of the bytes, so `done` moves on by what was accepted. Empty
  // `bytes` skips the loop and still gives a synced, empty file.
  while (done < bytes.size()) {
    ssize_t n = sys.write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A short write of 0 bytes means a full device that did not say so.
      error = describeErrno("cannot write " + name, n < 0 ? errno : ENOSPC);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (sys.fsync(fd.get()) != 0) {
    error = describeErrno("cannot sync " + name, errno);
    return false;
  }
  // Closed by hand because the destructor would discard the result. After any failure from here
  // back to the first write, the file stays at `path` until a later call removes it.
  if (fd.close() != 0) {
    error = describeErrno("cannot close " + name, errno);
    return false;
  }
  return true;
}

bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
  if (SystemCalls::current().rename(from.c_str(), to.c_str()) == 0) return true;
  error = describeErrno("cannot rename " + from.filename().string() + " to " + to.filename().string(), errno);
  return false;
}

bool removeFile(const std::filesystem::path& path, std::string& error) {
  // errno is looked at only when unlink failed.
  if (SystemCalls::current().unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  error = describeErrno("cannot remove " + path.filename().string(), errno);
  return false;
}

void syncFolder(const std::filesystem::path& folder) {
  SystemCalls& sys = SystemCalls::current();
  // An empty path, such as the parent of a bare file name, stands for the current folder.
  UniqueFd fd(sys.open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
  if (fd) (void)sys.fsync(fd.get());
}

}  // namespace engine::fileio
