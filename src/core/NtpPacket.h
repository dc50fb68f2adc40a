#pragma once
// The SNTP datagrams of the network clock: the client request and the reading of a server's reply.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/time/ClockSource.h"

namespace Foundation {

inline constexpr int NTP_BUFFER_SIZE = 48;
inline constexpr uint8_t NTP_HEADER = 0x23;  // leap indicator 0, version 4, mode 3 (client)

using NtpRequestBytes = std::array<uint8_t, NTP_BUFFER_SIZE>;

class NtpPacket {
 public:
  // The client request: the header byte, zeros, and a transmit timestamp of random bytes. A server echoes
  // those as its reply's originate timestamp, which ties a reply to the request it answers.
  static NtpRequestBytes MakeRequest();

  // Why a reply to `request` must not set the clock, as a client checks it: too short, the server not
  // synchronised (leap indicator 3), not a server's reply (mode other than 4), a kiss-o'-death (stratum
  // 0), or an originate timestamp that is not the request's. Empty when the reply may be used.
  static std::optional<std::string> ReplyProblem(std::span<const uint8_t> reply,
                                                 const NtpRequestBytes& request);

  // The transmit timestamp of a reply (bytes 40 to 47); empty when the reply is too short to hold it.
  static std::optional<engine::UtcTime> TransmitTime(std::span<const uint8_t> reply);

  // Whole NTP seconds to a UTC time. The 32-bit count wraps in 2036: counts with the top bit clear
  // belong to the era that starts then. Zero stays 1900, the unset timestamp.
  static engine::UtcTime FromNtpSeconds(uint32_t seconds, uint32_t fraction);
};

}  // namespace Foundation
