/*
 * Carries out one request and reply over a UDP socket, blocking the calling thread until an
 * answer, a failure, the deadline or a stop request. Exchange opens the socket, has the host
 * looked up on a helper thread, sends the request and leaves the waiting to receiveReply. One
 * deadline, fixed at the start, covers both the lookup and the reply. Errors travel as text, an
 * empty string meaning success, and become the outcome of the returned result.
 */
#include "core/NtpRequest.h"

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "core/NtpPacket.h"
#include "engine/save/UniqueFd.h"

namespace Foundation {

namespace {

using Clock = std::chrono::steady_clock;

using engine::UniqueFd;

// Has to be called straight after the failing call, before another library call can change errno.
std::string lastError() {
  return std::strerror(errno);
}

NtpExchangeResult failed(NtpExchangeResult::Outcome outcome, std::string error) {
  NtpExchangeResult result;
  result.outcome = outcome;
  result.error = std::move(error);
  return result;
}

// Port 0 lets the system pick a free local port. For an invalid socket the text comes from the
// errno that the failed socket call left behind.
std::string openAnyLocalPort(const UniqueFd& socket) {
  if (!socket.valid()) return lastError();
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  local.sin_port = 0;
  if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) return lastError();
  return {};
}

// The lookup runs on a thread of its own that the exchange can walk away from: getaddrinfo cannot be
// interrupted, and a resolver that never answers must hold neither the request thread nor the quit, which
// joins it. The abandoned thread touches only the state it shares with this function.
std::string resolveOrGiveUp(const NtpResolver& resolve, const std::string& host, uint16_t port,
                            sockaddr_in& server, Clock::time_point deadline, std::stop_token stop) {
  // Owned jointly by the waiting function and the lookup thread, so whichever finishes last frees
  // it. The condition variable is the _any kind because that is the one whose waits accept a stop
  // token.
  struct Lookup {
    std::mutex mutex;
    std::condition_variable_any done;
    bool finished = false;
    std::string error;
    sockaddr_in server{};
  };
  auto lookup = std::make_shared<Lookup>();
  try {
    // Everything is captured by value: the caller may have returned, and its host string and
    // resolver may be gone, while the lookup still runs.
    std::thread([lookup, resolve, host, port] {
      sockaddr_in found{};
      std::string error = resolve(host, port, found);
      {
        // The result and the finished flag change under one lock, so the waiter cannot see the
        // flag without the address and error that belong to it.
        std::lock_guard lock(lookup->mutex);
        lookup->error = std::move(error);
        lookup->server = found;
        lookup->finished = true;
      }
      lookup->done.notify_all();
    }).detach();
  } catch (const std::system_error& e) {
    return fmt::format("cannot look up {}: {}", host, e.what());
  }
  // Declared after the shared pointer and therefore released before it, so the mutex is unlocked
  // before this function's share of the state goes.
  std::unique_lock lock(lookup->mutex);
  // Returns the predicate's value, so a lookup that completes just as the deadline passes or a
  // stop arrives still counts as finished.
  if (!lookup->done.wait_until(lock, stop, deadline, [&] { return lookup->finished; })) {
    return stop.stop_requested() ? std::string("the socket was closed")
                                 : fmt::format("no answer from the name lookup of {}", host);
  }
  server = lookup->server;
  return lookup->error;
}

bool sameEndpoint(const sockaddr_in& a, const sockaddr_in& b) {
  return a.sin_family == b.sin_family && a.sin_port == b.sin_port && a.sin_addr.s_addr == b.sin_addr.s_addr;
}

NtpExchangeResult receiveReply(const UniqueFd& socket, const sockaddr_in& server,
                               const NtpRequestBytes& request, Clock::time_point deadline,
                               std::chrono::milliseconds timeout, std::stop_token stop) {
  using Outcome = NtpExchangeResult::Outcome;
  // A stop request wakes the poll at once, so quitting never waits for the time-out.
  UniqueFd wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!wake.valid()) return failed(Outcome::ExchangeFailed, lastError());
  // Runs at once if the stop was requested earlier. It is destroyed before the event descriptor
  // declared above it, and its destructor waits for a callback running on another thread, so the
  // write does not hit a closed descriptor.
  std::stop_callback onStop(stop, [fd = wake.get()] {
    uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(fd, &one, sizeof one);
  });

  std::array<uint8_t, 1024> buffer{};
  for (;;) {
    if (stop.stop_requested()) return failed(Outcome::ExchangeFailed, "the socket was closed");
    // Rounded up: with 0.4 ms left, poll waits 1 ms, whereas rounding down to 0 would report the
    // time-out early.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      return failed(Outcome::ExchangeFailed, fmt::format("no reply within {} ms", timeout.count()));
    }
    std::array<pollfd, 2> watched{pollfd{socket.get(), POLLIN, 0}, pollfd{wake.get(), POLLIN, 0}};
    int ready = ::poll(watched.data(), watched.size(), int(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return failed(Outcome::ExchangeFailed, lastError());
    // A time-out or a wake-up goes back to the top, where the stop and deadline tests choose the
    // error. POLLERR is let through so that recvfrom can report the pending error.
    if (ready == 0 || !(watched[0].revents & (POLLIN | POLLERR))) continue;

    sockaddr_in from{};
    socklen_t fromSize = sizeof from;
    ssize_t size = ::recvfrom(socket.get(), buffer.data(), buffer.size(), 0,
                              reinterpret_cast<sockaddr*>(&from), &fromSize);
    if (size < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (size < 0) return failed(Outcome::ExchangeFailed, lastError());
    // A stray datagram does not extend the wait, since the time left is worked out again from the
    // same deadline.
    if (fromSize != sizeof from || !sameEndpoint(from, server)) continue;  // not the server we asked
    const std::span<const uint8_t> reply(buffer.data(), static_cast<std::size_t>(size));
    // Once the server itself has sent an unusable reply the exchange ends; it does not go on
    // waiting for a better one.
    if (auto problem = NtpPacket::ReplyProblem(reply, request))
      return failed(Outcome::ExchangeFailed, *problem);
    NtpExchangeResult result;
    result.outcome = Outcome::Answered;
    result.reply.assign(buffer.begin(), buffer.begin() + size);
    return result;
  }
}

}  // namespace

std::string NtpRequest::SystemResolve(const std::string& host, uint16_t port, sockaddr_in& server) {
  addrinfo hints{};
  // Restricting the lookup to IPv4 is what makes the copy into a sockaddr_in below match the size
  // of the address found.
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  // Passing the port as the service makes getaddrinfo fill in the port field, already in network
  // byte order.
  std::string service = fmt::format("{}", port);
  int status = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
  if (status != 0 || !found) {
    if (found) ::freeaddrinfo(found);
    return fmt::format("cannot resolve {}: {}", host, ::gai_strerror(status));
  }
  // The first address is taken; the others in the list are not tried.
  std::memcpy(&server, found->ai_addr, sizeof server);
  ::freeaddrinfo(found);
  return {};
}

NtpExchangeResult NtpRequest::Exchange(const std::string& host, uint16_t port,
                                       std::chrono::milliseconds timeout, std::stop_token stop,
                                       const NtpResolver& resolve) {
  using Outcome = NtpExchangeResult::Outcome;
  // Fixed before the lookup: with a timeout of 5000 ms, a lookup that takes 1200 ms leaves 3800 ms
  // for the reply.
  const auto deadline = Clock::now() + timeout;
  UniqueFd socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  if (std::string error = openAnyLocalPort(socket); !error.empty())
    return failed(Outcome::SocketFailed, error);

  sockaddr_in server{};
  const NtpResolver lookup = resolve ? resolve : NtpResolver(&NtpRequest::SystemResolve);
  if (std::string error = resolveOrGiveUp(lookup, host, port, server, deadline, stop); !error.empty()) {
    return failed(Outcome::ExchangeFailed, error);
  }
  const NtpRequestBytes request = NtpPacket::MakeRequest();
  ssize_t sent = ::sendto(socket.get(), request.data(), request.size(), 0,
                          reinterpret_cast<const sockaddr*>(&server), sizeof server);
  if (sent != ssize_t(request.size())) return failed(Outcome::ExchangeFailed, lastError());
  return receiveReply(socket, server, request, deadline, timeout, std::move(stop));
}

}  // namespace Foundation
