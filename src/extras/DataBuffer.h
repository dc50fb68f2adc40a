#pragma once
// The receive buffer of the socket client: bytes in, whole frames out. A frame is a signed 32-bit
// little-endian length counting the whole frame, a 32-bit protocol id of which the low 16 bits are
// read, and the payload.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "extras/NetConstants.h"

namespace PelkFramework::NetWork {

// A peer announced a frame length below the header or above the cap.
class FrameLengthError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DataBuffer {
 public:
  // A minBuffLen of 0 or less becomes 1024. Frames announced longer than maxFrameLength are refused.
  explicit DataBuffer(int minBuffLen = 1024, int maxFrameLength = Constants::MAX_FRAME_LEN);

  void AddBuffer(const uint8_t* data, int dataLen);
  void AddBuffer(std::span<const uint8_t> data) { AddBuffer(data.data(), static_cast<int>(data.size())); }
  // Fills frame with the frame at the front and removes it; false while it is incomplete. Throws
  // FrameLengthError for a length below 8 or above the cap, leaving the buffer as it was.
  bool GetData(sSocketData& frame);

  // Bytes held and not yet cut into frames.
  int CurBuffPosition() const { return end_ - start_; }
  // Storage in use; it grows to what a frame needs and is kept for reuse up to a retained size.
  int Capacity() const { return static_cast<int>(buff.size()); }
  int MinBuffLen() const { return minBuffLen; }

 private:
  void UpdateDataLength();

  int minBuffLen;
  int maxFrameLength;
  int retainedLen;
  std::vector<uint8_t> buff;
  int start_ = 0;  // first unread byte
  int end_ = 0;
  int buffLength = 0;
  int dataLength = 0;
  int protocal = 0;
};

}  // namespace PelkFramework::NetWork
