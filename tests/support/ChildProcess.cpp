/*
 * Runs a program as a child process and lets a test follow it through its standard output. The
 * constructor forks and keeps the read end of a pipe; lines are read from it until the child has
 * got far enough, then the test signals it or closes the pipe and calls wait for the ending. The
 * reaped_ flag links these steps: once wait has succeeded, no signal is sent to the pid again,
 * since the system may give it to another process.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

extern char** environ;

namespace testsupport {

ChildProcess::ChildProcess(const ChildOptions& options) {
  if (options.argv.empty()) throw std::invalid_argument("ChildProcess: no program");
  // Everything the child needs is made before fork: after it, only async-signal-safe calls.
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  for (const std::string& added : options.environment) {
    // The name keeps its '=', so adding PATH= does not remove an entry such as PATHEXT=.
    const std::string name = added.substr(0, added.find('=') + 1);
    std::erase_if(environment, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
    environment.push_back(added);
  }
  // These arrays point into the strings of options and environment, which must not change before
  // execve.
  std::vector<char*> argv, envp;
  for (const auto& a : options.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const std::string errorPath = options.errorFile.empty() ? "/dev/null" : options.errorFile.string();

  int pipeEnds[2];
  // Both ends close on exec, while the copy dup2 puts on standard output stays open. The program
  // therefore holds no read end, and its writes can fail once the test closes its own.
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("ChildProcess: no pipe");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("ChildProcess: fork failed");
  if (pid_ == 0) {
    int in = ::open("/dev/null", O_RDONLY);
    int err = ::open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || err < 0 || ::dup2(in, STDIN_FILENO) < 0 || ::dup2(pipeEnds[1], STDOUT_FILENO) < 0 ||
        ::dup2(err, STDERR_FILENO) < 0)
      ::_exit(127);
    // The test runner may ignore or block signals; the game starts with the defaults, as from a shell.
    struct sigaction defaults {};
    // Ignored signals and the signal mask both survive execve, so they have to be reset here.
    defaults.sa_handler = SIG_DFL;
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ}) ::sigaction(s, &defaults, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (options.fileSizeLimit) {
      // The hard limit is lowered too, so an unprivileged child cannot raise it again.
      rlimit limit{rlim_t(*options.fileSizeLimit), rlim_t(*options.fileSizeLimit)};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(127);
    }
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  // The parent's write end is closed by now; otherwise reading would never reach the end of the
  // output.
  output_ = ::fdopen(pipeEnds[0], "r");
}

ChildProcess::~ChildProcess() {
  if (!reaped_) {
    ::kill(pid_, SIGKILL);
    wait();
  }
  if (output_) std::fclose(output_);
}

std::optional<std::string> ChildProcess::readLine() {
  if (!output_) return std::nullopt;
  std::string line;
  for (int c = std::fgetc(output_); c != EOF; c = std::fgetc(output_)) {
    if (c == '\n') return line;
    line += static_cast<char>(c);
  }
  // A last line without a line break is still returned. A blank line comes back as an empty
  // string, not as nullopt.
  if (line.empty()) return std::nullopt;
  return line;
}

bool ChildProcess::waitForLine(const std::string& prefix) {
  while (auto line = readLine())
    if (line->rfind(prefix, 0) == 0) return true;
  return false;
}

int ChildProcess::outputFd() const {
  return output_ ? ::fileno(output_) : -1;
}

void ChildProcess::closeOutput() {
  if (output_) std::fclose(output_);
  output_ = nullptr;
}

void ChildProcess::signal(int signal) {
  if (!reaped_) ::kill(pid_, signal);
}

ChildExit ChildProcess::wait() {
  ChildExit result;
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0) {
    // An interrupted wait is repeated; any other failure returns exited false with code -1 and
    // leaves reaped_ unset.
    if (errno != EINTR) return result;
  }
  reaped_ = true;
  result.exited = WIFEXITED(status);
  result.code = result.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  return result;
}

}  // namespace testsupport
