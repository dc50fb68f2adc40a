/*
 * A UDP server that a test drives by hand: awaitRequest takes in one datagram and remembers its
 * sender and bytes, and the reply methods send whatever the test gives them to that sender. A
 * request must therefore have arrived before any reply. Replies can also come from another port or
 * another address, to see how a client treats them.
 */
#include "support/ScriptedNtpServer.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace testing_support {

namespace {

// port works both ways: 0 asks the kernel for a free one, and the port actually bound is written
// back.
int loopbackSocket(uint16_t& port, uint32_t host = INADDR_LOOPBACK) {
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("scripted server: no socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(host);
  address.sin_port = htons(port);
  socklen_t size = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    ::close(fd);
    throw std::runtime_error("scripted server: cannot bind to loopback");
  }
  port = ntohs(address.sin_port);
  return fd;
}

void sendFrom(int fd, const sockaddr_in& to, std::span<const uint8_t> datagram) {
  ::sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

void putBigEndian32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (24 - 8 * i));
}

}  // namespace

ScriptedNtpServer::ScriptedNtpServer() {
  socket_ = loopbackSocket(port_);
  uint16_t strangerPort = 0;
  strangerSocket_ = loopbackSocket(strangerPort);
}

ScriptedNtpServer::~ScriptedNtpServer() {
  ::close(socket_);
  ::close(strangerSocket_);
}

bool ScriptedNtpServer::awaitRequest(std::chrono::milliseconds timeout) {
  pollfd watched{socket_, POLLIN, 0};
  // Neither a timeout nor a poll error leaves anything to read, and the previous client and
  // request are kept.
  if (::poll(&watched, 1, int(timeout.count())) <= 0) return false;
  std::array<uint8_t, 1024> buffer{};
  socklen_t size = sizeof client_;
  ssize_t got =
      ::recvfrom(socket_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&client_), &size);
  if (got < 0) return false;
  lastRequest_.assign(buffer.begin(), buffer.begin() + got);
  return true;
}

void ScriptedNtpServer::reply(std::span<const uint8_t> datagram) {
  sendFrom(socket_, client_, datagram);
}

// Same address as the server but a different port.
void ScriptedNtpServer::replyAsStranger(std::span<const uint8_t> datagram) {
  sendFrom(strangerSocket_, client_, datagram);
}

bool ScriptedNtpServer::replyFromOtherAddress(std::span<const uint8_t> datagram) {
  // A copy, because loopbackSocket writes to its argument. Here the port matches the server's and
  // only the address differs; false means that address could not be bound.
  uint16_t samePort = port_;
  int fd = -1;
  try {
    fd = loopbackSocket(samePort, INADDR_LOOPBACK + 1);  // 127.0.0.2
  } catch (const std::runtime_error&) {
    return false;
  }
  sendFrom(fd, client_, datagram);
  ::close(fd);
  return true;
}

std::vector<uint8_t> ScriptedNtpServer::replyAt(uint32_t seconds, uint32_t fraction) {
  std::vector<uint8_t> reply(48, 0);
  // 0x24 is 00 100 100 in bits: no leap warning, version 4, mode 4. The next byte is stratum 1,
  // and bytes 40 to 47 hold the transmit time.
  reply[0] = 0x24;  // version 4, server
  reply[1] = 1;
  putBigEndian32(reply, 40, seconds);
  putBigEndian32(reply, 44, fraction);
  return reply;
}

}  // namespace testing_support

namespace testing_support {

std::vector<uint8_t> ScriptedNtpServer::answerAt(uint32_t seconds, uint32_t fraction) const {
  std::vector<uint8_t> reply = replyAt(seconds, fraction);
  // A server's answer returns the client's transmit time, bytes 40 to 47 of the request, as its
  // originate time in bytes 24 to 31. A client can use it to match the answer to its request.
  // Without a full 48-byte request the field stays zero, as in replyAt.
  if (lastRequest_.size() >= 48)
    std::copy(lastRequest_.begin() + 40, lastRequest_.begin() + 48, reply.begin() + 24);
  return reply;
}

}  // namespace testing_support
