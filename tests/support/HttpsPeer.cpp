/*
 * Makes a throwaway key and certificate, then runs a Python image server with them as a child
 * process. The server reports through files in the temporary folder: one holds its port once it is
 * ready, the other its request log. If any step fails port_ stays 0, which running() reports as
 * false.
 */
#include "support/HttpsPeer.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <thread>

extern char** environ;

namespace testsupport {

namespace fs = std::filesystem;

HttpsPeer::HttpsPeer() {
  fs::create_directories(root());
  cert_ = folder_.file("cert.pem").string();
  const std::string key = folder_.file("key.pem").string();
  // The address is given as subjectAltName because TLS clients check an IP address against that
  // entry. The empty paths send openssl's input and output to /dev/null.
  made_ = RunProgram({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                      "-nodes", "-keyout", key, "-out", cert_, "-days", "1", "-subj", "/CN=127.0.0.1",
                      "-addext", "subjectAltName=IP:127.0.0.1"},
                     "", "") == 0;
  std::vector<std::string> args = {"/usr/bin/python3",
                                   std::string(QUARNFELL_SOURCE_DIR) + "/tests/ui/peers/image_server.py",
                                   "--root",
                                   root().string(),
                                   "--cert",
                                   cert_,
                                   "--key",
                                   key,
                                   "--ready",
                                   folder_.file("ready").string(),
                                   "--log",
                                   folder_.file("requests.log").string()};
  std::vector<char*> argv;
  for (auto& s : args) argv.push_back(s.data());
  argv.push_back(nullptr);
  // Without a certificate the server is not spawned, and pid_ -1 also skips the wait below. That
  // wait lasts about ten seconds at most: 1000 rounds of 10 ms.
  if (!made_ || posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
  // Waits for the server process to listen; the game's time is simulated elsewhere.
  for (int i = 0; i < 1000 && pid_ > 0 && !fs::exists(folder_.file("ready")); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (fs::exists(folder_.file("ready"))) port_ = std::stoi(ReadFile(folder_.file("ready")));
}

// Waits for the server to exit before folder_ is destroyed, which happens after this body and
// deletes the files it uses.
HttpsPeer::~HttpsPeer() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
}

std::vector<std::string> HttpsPeer::requests() const {
  std::vector<std::string> out;
  std::ifstream in(folder_.file("requests.log"));
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

}  // namespace testsupport
