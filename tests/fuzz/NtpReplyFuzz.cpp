// Arbitrary bytes as the network clock's reply to a fixed request: no crash, and a reply that passes the
// checks has a transmit time.
// fuzz-options: -max_len=512
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/NtpPacket.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::setConsoleOutput(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The request the seeds answer: its transmit timestamp (bytes 40 to 47) is what a reply echoes.
  Foundation::NtpRequestBytes request{};
  request[0] = 0x1B;
  for (int i = 40; i < 48; ++i) request[i] = static_cast<std::uint8_t>(i);
  const std::span<const std::uint8_t> reply(data, size);
  const bool usable = !Foundation::NtpPacket::ReplyProblem(reply, request);
  if (usable && !Foundation::NtpPacket::TransmitTime(reply)) std::abort();
  engine::Log::clearRecorded();
  return 0;
}
