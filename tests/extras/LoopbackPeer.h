#pragma once
// The far end of the socket client's tests: a TCP listener on 127.0.0.1 (an ephemeral port) whose
// accepted connections the test drives byte by byte. Every wait is bounded.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace extras_test {

class LoopbackPeer {
 public:
  explicit LoopbackPeer(int backlog = 8) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(listener_, backlog) != 0) {
      throw std::runtime_error("peer: cannot listen on loopback");
    }
    socklen_t len = sizeof a;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~LoopbackPeer() {
    for (int fd : connections_) ::close(fd);
    ::close(listener_);
  }
  LoopbackPeer(const LoopbackPeer&) = delete;
  LoopbackPeer& operator=(const LoopbackPeer&) = delete;

  int port() const { return port_; }
  int listener() const { return listener_; }

  // The next connection, or -1 when none arrives in time.
  int accept(int timeoutMs = 10000) {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return -1;
    int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) connections_.push_back(fd);
    return fd;
  }
  static void send(int fd, const std::vector<uint8_t>& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) throw std::runtime_error("peer: send failed");
      sent += static_cast<size_t>(n);
    }
  }
  // Exactly n bytes; fewer when the client closed or time ran out.
  static std::vector<uint8_t> read(int fd, size_t n, int timeoutMs = 10000) {
    std::vector<uint8_t> out;
    uint8_t buffer[4096];
    while (out.size() < n) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, timeoutMs) <= 0) break;
      ssize_t got = ::recv(fd, buffer, std::min(sizeof buffer, n - out.size()), 0);
      if (got <= 0) break;
      out.insert(out.end(), buffer, buffer + got);
    }
    return out;
  }
  // Whether the client closed its side (end of stream) within the time.
  static bool closedByClient(int fd, int timeoutMs = 10000) {
    uint8_t b;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    return ::recv(fd, &b, 1, 0) <= 0;
  }

  static std::vector<uint8_t> frame(int32_t length, int32_t protocol, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> out;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(length) >> (8 * i)));
    for (int i = 0; i < 4; ++i)
      out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(protocol) >> (8 * i)));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
  }
  static std::vector<uint8_t> frame(int32_t protocol, const std::vector<uint8_t>& payload) {
    return frame(static_cast<int32_t>(8 + payload.size()), protocol, payload);
  }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::vector<int> connections_;
};

}  // namespace extras_test
