#pragma once
// A program started with fork and exec, for tests that drive the real `quarnfell`: its standard output
// comes back through a pipe line by line, its standard error goes to a file, and the test can signal it,
// close the pipe on it, limit the size of the files it writes, and wait for how it ended.
#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct ChildOptions {
  std::vector<std::string> argv;         // argv[0] is the program's path
  std::vector<std::string> environment;  // "NAME=value" entries added to the test's own
  std::filesystem::path errorFile;       // standard error; empty: /dev/null
  std::optional<long> fileSizeLimit;     // RLIMIT_FSIZE in bytes
};

struct ChildExit {
  bool exited = false;  // else ended by a signal
  int code = -1;        // exit status, or the signal
};

class ChildProcess {
 public:
  explicit ChildProcess(const ChildOptions& options);
  // A child still running is killed and reaped.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // The next line of standard output without its line break; empty at the end of the output.
  std::optional<std::string> readLine();
  // Reads lines until one starts with `prefix`; false when the output ends first.
  bool waitForLine(const std::string& prefix);
  // The test's end of the output pipe, for poll(); -1 once closed. Read it with read(2), not readLine.
  int outputFd() const;
  // Closes the test's end of the output pipe: the child's next writes fail with EPIPE.
  void closeOutput();
  void signal(int signal);
  ChildExit wait();

 private:
  pid_t pid_ = -1;
  std::FILE* output_ = nullptr;
  bool reaped_ = false;
};

}  // namespace testsupport
