#pragma once
// The save store's file steps, each through SystemCalls so that a test can make any call fail.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::fileio {

using Bytes = std::vector<unsigned char>;

struct ReadResult {
  enum class Kind {
    Read,     // `bytes` holds the whole file
    Missing,  // there is no such file
    Unfit,    // something that cannot be a save is there: a folder, a pipe, a device, or a file over the cap
    Failed,   // the file could not be checked, opened or read; this says nothing about its content
  };
  Kind kind = Kind::Failed;
  Bytes bytes;
  std::string error;  // why, for Unfit and Failed
};

// Reads a regular file of at most `maxSize` bytes. Never waits on a pipe or a device and never reads
// more than `maxSize` + 1 bytes, whatever the path names.
ReadResult readRegularFile(const std::filesystem::path& path, std::size_t maxSize);

// Writes `bytes` to a new file at `path`, then syncs and closes it. A file left there by a killed write
// is removed first, and the new one is created exclusively without following links, so a link planted
// under that name is never written through.
bool writeNewFile(const std::filesystem::path& path, const Bytes& bytes, std::string& error);

bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);
// Removes a file if it is there; a missing one is no failure.
bool removeFile(const std::filesystem::path& path, std::string& error);
// Makes the folder's entries (a rename) durable; best effort.
void syncFolder(const std::filesystem::path& folder);

// "<what>: <the error's text>".
std::string describeErrno(const std::string& what, int error);

}  // namespace engine::fileio
