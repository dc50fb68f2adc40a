#include "core/NtpRequest.h"

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "core/NtpPacket.h"

namespace Foundation {

namespace {

using Clock = std::chrono::steady_clock;

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

 private:
  int fd_;
};

std::string lastError() {
  return std::strerror(errno);
}

NtpExchangeResult failed(NtpExchangeResult::Outcome outcome, std::string error) {
  NtpExchangeResult result;
  result.outcome = outcome;
  result.error = std::move(error);
  return result;
}

std::string openAnyLocalPort(const FileDescriptor& socket) {
  if (!socket.valid()) return lastError();
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  local.sin_port = 0;
  if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) return lastError();
  return {};
}

// The server's IPv4 address and port, or the lookup's error.
std::string resolve(const std::string& host, uint16_t port, sockaddr_in& server) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  std::string service = fmt::format("{}", port);
  int status = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
  if (status != 0 || !found) {
    if (found) ::freeaddrinfo(found);
    return fmt::format("cannot resolve {}: {}", host, ::gai_strerror(status));
  }
  std::memcpy(&server, found->ai_addr, sizeof server);
  ::freeaddrinfo(found);
  return {};
}

bool sameEndpoint(const sockaddr_in& a, const sockaddr_in& b) {
  return a.sin_family == b.sin_family && a.sin_port == b.sin_port && a.sin_addr.s_addr == b.sin_addr.s_addr;
}

NtpExchangeResult receiveReply(const FileDescriptor& socket, const sockaddr_in& server,
                               std::chrono::milliseconds receiveTimeout, std::stop_token stop) {
  using Outcome = NtpExchangeResult::Outcome;
  // A stop request wakes the poll at once, so quitting never waits for the time-out.
  FileDescriptor wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!wake.valid()) return failed(Outcome::ExchangeFailed, lastError());
  std::stop_callback onStop(stop, [fd = wake.get()] {
    uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(fd, &one, sizeof one);
  });

  const auto deadline = Clock::now() + receiveTimeout;
  std::array<uint8_t, 1024> buffer{};
  for (;;) {
    if (stop.stop_requested()) return failed(Outcome::ExchangeFailed, "the socket was closed");
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      return failed(Outcome::ExchangeFailed, fmt::format("no reply within {} ms", receiveTimeout.count()));
    }
    std::array<pollfd, 2> watched{pollfd{socket.get(), POLLIN, 0}, pollfd{wake.get(), POLLIN, 0}};
    int ready = ::poll(watched.data(), watched.size(), int(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return failed(Outcome::ExchangeFailed, lastError());
    if (ready == 0 || !(watched[0].revents & (POLLIN | POLLERR))) continue;

    sockaddr_in from{};
    socklen_t fromSize = sizeof from;
    ssize_t size = ::recvfrom(socket.get(), buffer.data(), buffer.size(), 0,
                              reinterpret_cast<sockaddr*>(&from), &fromSize);
    if (size < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (size < 0) return failed(Outcome::ExchangeFailed, lastError());
    if (fromSize != sizeof from || !sameEndpoint(from, server)) continue;  // not the server we asked
    if (size < NTP_BUFFER_SIZE) {
      return failed(Outcome::ExchangeFailed,
                    fmt::format("reply of {} bytes is shorter than {}", size, NTP_BUFFER_SIZE));
    }
    NtpExchangeResult result;
    result.outcome = Outcome::Answered;
    result.reply.assign(buffer.begin(), buffer.begin() + size);
    return result;
  }
}

}  // namespace

NtpExchangeResult NtpRequest::Exchange(const std::string& host, uint16_t port,
                                       std::chrono::milliseconds receiveTimeout, std::stop_token stop) {
  using Outcome = NtpExchangeResult::Outcome;
  FileDescriptor socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  if (std::string error = openAnyLocalPort(socket); !error.empty())
    return failed(Outcome::SocketFailed, error);

  sockaddr_in server{};
  if (std::string error = resolve(host, port, server); !error.empty()) {
    return failed(Outcome::ExchangeFailed, error);
  }
  NtpRequestBytes request = NtpPacket::MakeRequest();
  ssize_t sent = ::sendto(socket.get(), request.data(), request.size(), 0,
                          reinterpret_cast<const sockaddr*>(&server), sizeof server);
  if (sent != ssize_t(request.size())) return failed(Outcome::ExchangeFailed, lastError());
  return receiveReply(socket, server, receiveTimeout, std::move(stop));
}

}  // namespace Foundation
