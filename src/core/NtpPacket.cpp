/*
 * Builds the 48-byte client request, then judges and decodes the server's answer. The caller has
 * to keep the request, because ReplyProblem compares its random transmit timestamp with the one
 * echoed in the reply. TransmitTime checks nothing but the length, so a reply should pass
 * ReplyProblem before its time is used.
 */
#include "core/NtpPacket.h"

#include <algorithm>
#include <chrono>
#include <random>

#include <fmt/format.h>

#include "engine/core/Cast.h"

namespace Foundation {

namespace {

using namespace std::chrono;

constexpr int kStratumOffset = 1;
constexpr int kReferenceIdOffset = 12;
constexpr int kOriginateOffset = 24;
constexpr int kTransmitSecondsOffset = 40;
constexpr int kTransmitFractionOffset = 44;
constexpr int kTimestampSize = 8;
constexpr uint8_t kLeapUnsynchronised = 3;
constexpr uint8_t kModeServer = 4;

constexpr sys_days kEra0 = sys_days(year(1900) / January / 1);
// 2^32 seconds after the start of era 0: 2036-02-07 06:28:16 UTC.
constexpr sys_seconds kEra1 = kEra0 + seconds(int64_t(1) << 32);

// Bytes 83 AA 7E 80 give 2208988800, the NTP count for 1970-01-01. The caller must make sure that
// offset + 3 lies within the span.
uint32_t readBigEndian32(std::span<const uint8_t> bytes, int offset) {
  return (uint32_t(bytes[offset]) << 24) | (uint32_t(bytes[offset + 1]) << 16) |
         (uint32_t(bytes[offset + 2]) << 8) | uint32_t(bytes[offset + 3]);
}

}  // namespace

NtpRequestBytes NtpPacket::MakeRequest() {
  NtpRequestBytes request{};
  request[0] = NTP_HEADER;
  std::random_device entropy;
  do {
    // Two 32-bit words fill bytes 40 to 47. Their byte order is irrelevant, as the echo is
    // compared byte for byte.
    for (int i = 0; i < kTimestampSize; i += 4) {
      const uint32_t word = entropy();
      for (int b = 0; b < 4; ++b) request[kTransmitSecondsOffset + i + b] = uint8_t(word >> (8 * b));
    }
    // All zeros would match a server that echoes nothing.
  } while (
      std::all_of(request.begin() + kTransmitSecondsOffset, request.end(), [](uint8_t b) { return b == 0; }));
  return request;
}

std::optional<std::string> NtpPacket::ReplyProblem(std::span<const uint8_t> reply,
                                                   const NtpRequestBytes& request) {
  // Has to come first: the reads below reach up to byte 31 without a length check of their own.
  if (reply.size() < size_t(NTP_BUFFER_SIZE))
    return fmt::format("reply of {} bytes is shorter than {}", reply.size(), NTP_BUFFER_SIZE);
  // A first byte of 0x24 splits into leap 0, version 4 and mode 4 and passes; 0xE4 differs only in
  // leap 3 and is refused.
  const uint8_t leap = reply[0] >> 6;
  const uint8_t mode = reply[0] & 0x07;
  const uint8_t stratum = reply[kStratumOffset];
  if (mode != kModeServer) return fmt::format("mode {} is not a server's reply", mode);
  if (leap == kLeapUnsynchronised) return std::string("the server is not synchronised (leap indicator 3)");
  if (stratum == 0) {
    std::string code;
    for (int i = 0; i < 4; ++i) {
      const char c = static_cast<char>(reply[kReferenceIdOffset + i]);
      // Keeps the message printable: the code RATE stays as it is, while a zero byte becomes a
      // question mark.
      code += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return fmt::format("the server declined to answer (stratum 0, code \"{}\")", code);
  }
  if (!std::equal(request.begin() + kTransmitSecondsOffset, request.end(), reply.begin() + kOriginateOffset))
    return std::string("the reply does not answer our request (its originate timestamp is not ours)");
  return std::nullopt;
}

std::optional<engine::UtcTime> NtpPacket::TransmitTime(std::span<const uint8_t> reply) {
  if (reply.size() < size_t(NTP_BUFFER_SIZE)) return std::nullopt;
  return FromNtpSeconds(readBigEndian32(reply, kTransmitSecondsOffset),
                        readBigEndian32(reply, kTransmitFractionOffset));
}

engine::UtcTime NtpPacket::FromNtpSeconds(uint32_t seconds, uint32_t fraction) {
  // 2208988800 has its top bit set, so it counts from 1900 and gives 1970. A count of 1 has it
  // clear and gives 2036-02-07 06:28:17.
  bool secondEra = seconds != 0 && (seconds & 0x80000000u) == 0;
  sys_time<milliseconds> base = secondEra ? sys_time<milliseconds>(kEra1) : sys_time<milliseconds>(kEra0);
  // The fraction is a share of a full 32-bit range: 0x80000000 is about half of it and yields 500
  // ms.
  double fractionMs = double(fraction) / 4294967295.0 * 1000.0;
  return base + milliseconds(int64_t(seconds) * 1000 + engine::truncToInt64(fractionMs));
}

}  // namespace Foundation
