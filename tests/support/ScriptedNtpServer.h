#pragma once
// A UDP time server on loopback that answers only when and how a test tells it to.
#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include <netinet/in.h>

namespace testing_support {

class ScriptedNtpServer {
 public:
  ScriptedNtpServer();
  ~ScriptedNtpServer();
  ScriptedNtpServer(const ScriptedNtpServer&) = delete;
  ScriptedNtpServer& operator=(const ScriptedNtpServer&) = delete;

  uint16_t port() const { return port_; }
  // Blocks on the socket for the next request; false when none came in time.
  bool awaitRequest(std::chrono::milliseconds timeout = std::chrono::seconds(3));
  const std::vector<uint8_t>& lastRequest() const { return lastRequest_; }
  // Sends to the client of the last request, from the server's own port.
  void reply(std::span<const uint8_t> datagram);
  // Sends to that client from another port of this host.
  void replyAsStranger(std::span<const uint8_t> datagram);
  // Sends to that client from the server's port number on another loopback address; false when this host
  // cannot bind that address.
  bool replyFromOtherAddress(std::span<const uint8_t> datagram);

  // A full 48-byte server reply carrying this transmit timestamp (leap indicator 0, version 4, mode 4,
  // stratum 1) and a zero originate timestamp.
  static std::vector<uint8_t> replyAt(uint32_t seconds, uint32_t fraction = 0);
  // The same, answering the last request: its transmit timestamp comes back as the originate timestamp.
  std::vector<uint8_t> answerAt(uint32_t seconds, uint32_t fraction = 0) const;

 private:
  int socket_ = -1;
  int strangerSocket_ = -1;
  uint16_t port_ = 0;
  sockaddr_in client_{};
  std::vector<uint8_t> lastRequest_;
};

}  // namespace testing_support
