#pragma once
// Runs a program found on PATH with fixed arguments (no shell), for tests that use a command-line tool
// as the reference peer.
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// argv[0] is the program name. stdin reads `inputFile` (or /dev/null when empty); stdout goes to
// `outputFile` (or /dev/null when empty); stderr is kept. Returns the exit status, or -1 when the
// program could not be started or did not exit normally.
int RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& inputFile,
               const std::filesystem::path& outputFile);

// A fresh directory under the system's temp folder, removed with its contents on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path file(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& content);

}  // namespace testsupport
