#pragma once
// One SNTP exchange over UDP, run on the network clock's request thread.
#include <chrono>
#include <cstdint>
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

class NtpRequest {
 public:
  // Sends the request to host:port and waits for the server's reply. Datagrams from any other address or
  // port are ignored; a reply shorter than a full packet, a silent server past receiveTimeout and a stop
  // request all end the exchange as failed.
  static NtpExchangeResult Exchange(const std::string& host, uint16_t port,
                                    std::chrono::milliseconds receiveTimeout, std::stop_token stop);
};

}  // namespace Foundation
