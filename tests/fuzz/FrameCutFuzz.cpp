// Arbitrary bytes, fed in pieces of arbitrary sizes, into the socket client's frame cutter: it must
// never crash or overrun, every frame it cuts must be consistent, and a bad length must be reported by
// FrameLengthError only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "extras/DataBuffer.h"

using PelkFramework::NetWork::DataBuffer;
using PelkFramework::NetWork::FrameLengthError;
using PelkFramework::NetWork::sSocketData;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first bytes choose the cap and the size of each receive.
  const int cap = 8 + data[0] * 97;
  const size_t piece = 1 + data[1] % 64;
  DataBuffer buffer(data[0] % 3 == 0 ? 0 : data[0], cap);
  sSocketData frame;
  size_t held = 0;
  for (size_t at = 2; at < size; at += piece) {
    const size_t n = size - at < piece ? size - at : piece;
    buffer.AddBuffer(data + at, static_cast<int>(n));
    held += n;
    try {
      while (buffer.GetData(frame)) {
        if (frame.buffLength < 8 || frame.buffLength > cap) std::abort();
        if (frame.dataLength != frame.buffLength - 8 ||
            frame.data.size() != static_cast<size_t>(frame.dataLength)) {
          std::abort();
        }
        if (frame.protocal < 0 || frame.protocal > 0xFFFF) std::abort();
        held -= static_cast<size_t>(frame.buffLength);
      }
    } catch (const FrameLengthError&) {
      return 0;  // the client closes the connection here
    }
    if (static_cast<size_t>(buffer.CurBuffPosition()) != held) std::abort();
  }
  return 0;
}
