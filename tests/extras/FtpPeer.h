/*
 * Runs a Python FTP server as a child process for the lifetime of one object, so that tests can
 * talk to it over the loopback address. Both ways of making a peer end in one private constructor,
 * which spawns the script and waits for a ready file that holds the port. That file, the command
 * log and the served root share one temporary folder. Check running() before using the port or
 * address: without a ready file the port stays 0.
 */
#pragma once
// Starts the pyftpdlib peer (tests/extras/peers/ftp_server.py) under Debian's own /usr/bin/python3 and
// stops it at the end; its command log shows what the client sent.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/RunProgram.h"

extern char** environ;

namespace extras_test {

class FtpPeer {
 public:
  explicit FtpPeer(std::vector<std::string> extra = {}) : FtpPeer("ftp_server.py", std::move(extra), true) {}

  // The hand-made peer (tests/extras/peers/rogue_ftp_server.py) that misbehaves as its options say,
  // serving `file` as "data.bin".
  static std::unique_ptr<FtpPeer> Rogue(const std::filesystem::path& file, std::vector<std::string> extra) {
    extra.insert(extra.begin(), {"--file", file.string()});
    return std::unique_ptr<FtpPeer>(new FtpPeer("rogue_ftp_server.py", std::move(extra), false));
  }

 private:
  FtpPeer(const std::string& script, std::vector<std::string> extra, bool withRoot) {
    if (withRoot) {
      std::filesystem::create_directories(root());
      extra.insert(extra.begin(), {"--root", root().string()});
    }
    std::vector<std::string> args = {"/usr/bin/python3",
                                     std::string(QUARNFELL_SOURCE_DIR) + "/tests/extras/peers/" + script,
                                     "--ready",
                                     folder_.file("ready").string(),
                                     "--log",
                                     folder_.file("commands.log").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    // These pointers refer into the strings of `args`, so `args` must not change before the spawn.
    // The closing null marks the end of the list.
    std::vector<char*> argv;
    for (auto& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
    // Waits at most 1000 times 10 ms, about ten seconds, and not at all when the spawn failed.
    for (int i = 0; i < 1000 && pid_ > 0 && !std::filesystem::exists(folder_.file("ready")); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (std::filesystem::exists(folder_.file("ready")))
      port_ = std::stoi(testsupport::ReadFile(folder_.file("ready")));
  }

 public:
  ~FtpPeer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      // Waiting reaps the child and holds the destructor until it has ended; only then is the
      // temporary folder destroyed along with the other members.
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
  }
  // A copy would hold the same process id, and both destructors would try to stop it.
  FtpPeer(const FtpPeer&) = delete;
  FtpPeer& operator=(const FtpPeer&) = delete;

  bool running() const { return port_ > 0; }
  int port() const { return port_; }
  std::string url() const { return "ftp://127.0.0.1:" + std::to_string(port_); }
  std::filesystem::path root() const { return folder_.path() / "root"; }
  std::filesystem::path dir() const { return folder_.path(); }
  // Every command received so far, in order.
  std::vector<std::string> commands() const {
    std::vector<std::string> out;
    std::ifstream in(folder_.file("commands.log"));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  void clearCommands() const { std::ofstream(folder_.file("commands.log"), std::ios::trunc); }

 private:
  testsupport::TempDir folder_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace extras_test
