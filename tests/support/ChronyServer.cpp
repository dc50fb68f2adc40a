/*
 * Runs a real chronyd as a child process for as long as the object lives. The constructor finds
 * the program, makes a folder and picks a port, writes the configuration, spawns the daemon and
 * then probes it with NTP requests until one is answered. A step that fails leaves its reason in
 * unavailable_ instead of throwing, so a test can check that before it uses the port. pid_ is
 * positive only while there is a child to stop and reap; the destructor stops it and then removes
 * the folder.
 */
#include "support/ChronyServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "core/NtpRequest.h"

extern char** environ;

namespace testing_support {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string findChronyd() {
  std::vector<fs::path> candidates = {"/usr/sbin/chronyd", "/usr/bin/chronyd", "/sbin/chronyd"};
  // The fixed places are tried first, so chronyd is found even when PATH lists no sbin folder. An
  // empty result means none was executable.
  if (const char* path = std::getenv("PATH")) {
    std::stringstream dirs(path);
    for (std::string dir; std::getline(dirs, dir, ':');) candidates.push_back(fs::path(dir) / "chronyd");
  }
  for (const auto& candidate : candidates) {
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

// A UDP port on loopback that nothing holds right now.
uint16_t freeLoopbackPort() {
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  uint16_t port = 0;
  // Port 0 in the bind lets the kernel choose, and getsockname reads the choice back. 0 is
  // returned when either call fails.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

std::string makeFolder() {
  std::string pattern = (fs::temp_directory_path() / "quarnfell-chrony-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so the pattern must be a writable
  // string.
  if (!::mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace

ChronyServer::ChronyServer() {
  std::string chronyd = findChronyd();
  if (chronyd.empty()) {
    unavailable_ = "chronyd is not installed";
    return;
  }
  folder_ = makeFolder();
  port_ = freeLoopbackPort();
  if (folder_.empty() || port_ == 0) {
    unavailable_ = "no temporary folder or free port for chronyd";
    return;
  }
  std::string conf = folder_ + "/chrony.conf";
  {
    // No sources, no command sockets, no drift file: a loopback server of its own reference only.
    std::ofstream out(conf);
    // The enclosing block closes the stream, so the configuration is completely written before
    // chronyd starts to read it.
    out << "local stratum 1\n"
        << "allow 127.0.0.1\n"
        << "port " << port_ << "\n"
        << "bindaddress 127.0.0.1\n"
        << "cmdport 0\n"
        << "bindcmdaddress /\n"
        << "pidfile " << folder_ << "/chronyd.pid\n";
  }
  // As root it keeps root rather than switching to its system user, which cannot write our folder.
  // -t: a daemon left behind by a crashed test still ends by itself.
  std::vector<std::string> args = {chronyd, "-d", "-x", "-t", "120", "-f", conf};
  if (::geteuid() == 0) {
    args.insert(args.end(), {"-u", "root"});
  } else {
    // Without -U chronyd refuses to start for a user other than root.
    args.push_back("-U");
  }
  // These pointers refer to the strings in args, which must not change from here until the spawn.
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  std::string logPath = folder_ + "/chronyd.log";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Comes after descriptor 1 is opened on the log, because it copies whatever descriptor 1 is at
  // that moment.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  int status = ::posix_spawn(&pid_, chronyd.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (status != 0) {
    // After a failed spawn the value of pid_ is unspecified; -1 keeps stop() from signalling an
    // unrelated process.
    pid_ = -1;
    unavailable_ = "cannot start chronyd";
    return;
  }
  if (!waitUntilServing())
    unavailable_ = "chronyd did not answer on port " + std::to_string(port_) + ":\n" + log();
}

ChronyServer::~ChronyServer() {
  // The daemon has to be gone before its folder is removed, or it could still write there.
  stop();
  if (!folder_.empty()) {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
}

std::string ChronyServer::log() const {
  std::ifstream in(folder_ + "/chronyd.log");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool ChronyServer::waitUntilServing() {
  auto deadline = std::chrono::steady_clock::now() + 5s;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    // A daemon that has exited is reaped here, and pid_ is cleared because its number may now be
    // given to another process.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return false;
    }
    auto probe = Foundation::NtpRequest::Exchange("127.0.0.1", port_, 200ms, {});
    if (probe.outcome == Foundation::NtpExchangeResult::Outcome::Answered) return true;
  }
  return false;
}

void ChronyServer::stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  auto deadline = std::chrono::steady_clock::now() + 3s;
  int status = 0;
  // 0 means the child still runs. Its pid or an error ends the loop; after three seconds SIGKILL
  // ends the child, and the blocking wait reaps it.
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(10ms);
  }
  pid_ = -1;
}

}  // namespace testing_support
