#pragma once
// The SNTP datagrams of the network clock: the client request and the reading of a server's reply.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/time/ClockSource.h"

namespace Foundation {

inline constexpr int NTP_BUFFER_SIZE = 48;
inline constexpr uint8_t NTP_HEADER = 0x23;  // leap indicator 0, version 4, mode 3 (client)

using NtpRequestBytes = std::array<uint8_t, NTP_BUFFER_SIZE>;

class NtpPacket {
 public:
  static NtpRequestBytes MakeRequest();

  // The transmit timestamp of a reply (bytes 40 to 47); empty when the reply is too short to hold it.
  static std::optional<engine::UtcTime> TransmitTime(std::span<const uint8_t> reply);

  // Whole NTP seconds to a UTC time. The 32-bit count wraps in 2036: counts with the top bit clear
  // belong to the era that starts then. Zero stays 1900, the unset timestamp.
  static engine::UtcTime FromNtpSeconds(uint32_t seconds, uint32_t fraction);
};

}  // namespace Foundation
