#pragma once
// A real SNTP server for tests: chronyd on a loopback test port, in local reference mode, with its own
// configuration in a temporary folder and no control of the system clock.
#include <sys/types.h>

#include <cstdint>
#include <string>

namespace testing_support {

class ChronyServer {
 public:
  ChronyServer();
  ~ChronyServer();
  ChronyServer(const ChronyServer&) = delete;
  ChronyServer& operator=(const ChronyServer&) = delete;

  // Empty when the daemon runs; otherwise why it does not (no chronyd installed, start failed).
  const std::string& unavailable() const { return unavailable_; }
  uint16_t port() const { return port_; }
  // The daemon's own log, for failure messages.
  std::string log() const;

 private:
  bool waitUntilServing();
  void stop();

  std::string folder_;
  uint16_t port_ = 0;
  pid_t pid_ = -1;
  std::string unavailable_;
};

}  // namespace testing_support
