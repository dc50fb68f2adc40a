#pragma once
// One SNTP exchange over UDP, run on the network clock's request thread.
#include <netinet/in.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

namespace Foundation {

struct NtpExchangeResult {
  enum class Outcome { Answered, SocketFailed, ExchangeFailed };
  Outcome outcome = Outcome::ExchangeFailed;
  std::vector<uint8_t> reply;  // the server's datagram, when answered
  std::string error;           // why not, otherwise
};

// Looks a host up: fills `server` (IPv4 address and port) and returns an empty text, or returns why not.
using NtpResolver = std::function<std::string(const std::string& host, uint16_t port, sockaddr_in& server)>;

class NtpRequest {
 public:
  // Sends the request to host:port and waits for the server's reply. Datagrams from any other address or
  // port are ignored; a reply a client must not use (NtpPacket::ReplyProblem), a silent server or name
  // lookup past `timeout` and a stop request all end the exchange as failed. A stop request ends it at
  // once, even in the middle of a lookup that never returns. `resolve` empty: the system's lookup.
  static NtpExchangeResult Exchange(const std::string& host, uint16_t port, std::chrono::milliseconds timeout,
                                    std::stop_token stop, const NtpResolver& resolve = {});

  // The system's lookup (getaddrinfo, IPv4).
  static std::string SystemResolve(const std::string& host, uint16_t port, sockaddr_in& server);
};

}  // namespace Foundation
