#include "core/NtpPacket.h"

#include <chrono>

#include "engine/core/Cast.h"

namespace Foundation {

namespace {

using namespace std::chrono;

constexpr int kTransmitSecondsOffset = 40;
constexpr int kTransmitFractionOffset = 44;

constexpr sys_days kEra0 = sys_days(year(1900) / January / 1);
// 2^32 seconds after the start of era 0: 2036-02-07 06:28:16 UTC.
constexpr sys_seconds kEra1 = kEra0 + seconds(int64_t(1) << 32);

uint32_t readBigEndian32(std::span<const uint8_t> bytes, int offset) {
  return (uint32_t(bytes[offset]) << 24) | (uint32_t(bytes[offset + 1]) << 16) |
         (uint32_t(bytes[offset + 2]) << 8) | uint32_t(bytes[offset + 3]);
}

}  // namespace

NtpRequestBytes NtpPacket::MakeRequest() {
  NtpRequestBytes request{};
  request[0] = NTP_HEADER;
  return request;
}

std::optional<engine::UtcTime> NtpPacket::TransmitTime(std::span<const uint8_t> reply) {
  if (reply.size() < size_t(NTP_BUFFER_SIZE)) return std::nullopt;
  return FromNtpSeconds(readBigEndian32(reply, kTransmitSecondsOffset),
                        readBigEndian32(reply, kTransmitFractionOffset));
}

engine::UtcTime NtpPacket::FromNtpSeconds(uint32_t seconds, uint32_t fraction) {
  bool secondEra = seconds != 0 && (seconds & 0x80000000u) == 0;
  sys_time<milliseconds> base = secondEra ? sys_time<milliseconds>(kEra1) : sys_time<milliseconds>(kEra0);
  double fractionMs = double(fraction) / 4294967295.0 * 1000.0;
  return base + milliseconds(int64_t(seconds) * 1000 + engine::truncToInt64(fractionMs));
}

}  // namespace Foundation
