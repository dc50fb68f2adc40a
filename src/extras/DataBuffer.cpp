/*
 * Collects socket bytes in one block and cuts frames off its front. Unread bytes lie between
 * start_ and end_. AddBuffer appends, and GetData reads a header once, remembers its lengths until
 * the whole frame has arrived, then copies the payload out and clears them for the next header.
 */
#include "extras/DataBuffer.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

namespace PelkFramework::NetWork {

namespace {
// Storage up to this size is kept after frames are cut, so steady traffic allocates nothing.
constexpr int kRetainedBytes = 64 * 1024;

// Builds the value byte by byte, lowest first, so p needs no alignment: 10 01 00 00 in hex gives
// 0x110, or 272.
int32_t readInt32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}
}  // namespace

DataBuffer::DataBuffer(int minLength, int maxLength)
    : minBuffLen(minLength > 0 ? minLength : 1024),
      maxFrameLength(std::max(maxLength, Constants::HEAD_LEN)),
      retainedLen(std::max(minBuffLen, kRetainedBytes)),
      buff(static_cast<size_t>(minBuffLen)) {}

void DataBuffer::AddBuffer(const uint8_t* data, int dataLen) {
  if (!data || dataLen <= 0) return;
  const int held = end_ - start_;
  // Room is made by moving unread bytes to the front before growing. With 1024 bytes of storage,
  // start_ 900 and end_ 1000, adding 100 bytes moves the 100 held ones down and needs no resize.
  if (static_cast<int>(buff.size()) - end_ < dataLen) {
    if (start_ > 0) {
      std::memmove(buff.data(), buff.data() + start_, static_cast<size_t>(held));
      start_ = 0;
      end_ = held;
    }
    if (static_cast<int>(buff.size()) - end_ < dataLen) buff.resize(static_cast<size_t>(end_) + dataLen);
  }
  std::memcpy(buff.data() + end_, data, static_cast<size_t>(dataLen));
  end_ += dataLen;
}

void DataBuffer::UpdateDataLength() {
  if (dataLength != 0 || end_ - start_ < Constants::HEAD_LEN) return;
  const uint8_t* head = buff.data() + start_;
  const int32_t length = readInt32(head);
  // Checked before any field is written, so a throw leaves the buffer unchanged and the same
  // header fails again on the next call.
  if (length < Constants::HEAD_LEN || length > maxFrameLength) {
    throw FrameLengthError(
        fmt::format("frame length {} outside {}..{}", length, Constants::HEAD_LEN, maxFrameLength));
  }
  buffLength = length;
  protocal = static_cast<int>(static_cast<uint16_t>(head[4] | head[5] << 8));
  dataLength = buffLength - Constants::HEAD_LEN;
}

bool DataBuffer::GetData(sSocketData& frame) {
  frame.data.clear();
  frame.protocal = frame.buffLength = frame.dataLength = 0;
  // A positive buffLength means the header was already read on an earlier call that lacked the
  // full frame.
  if (buffLength <= 0) {
    UpdateDataLength();
    if (buffLength <= 0) return false;
  }
  if (end_ - start_ < buffLength) return false;
  frame.buffLength = buffLength;
  frame.dataLength = dataLength;
  frame.protocal = protocal;
  const uint8_t* payload = buff.data() + start_ + Constants::HEAD_LEN;
  frame.data.assign(payload, payload + dataLength);
  start_ += buffLength;
  buffLength = dataLength = protocal = 0;
  const int remaining = end_ - start_;
  if (remaining == 0) start_ = end_ = 0;
  // With the default minimum, a buffer grown to 200000 bytes with 10 left over shrinks to 1024.
  if (static_cast<int>(buff.size()) > retainedLen && remaining <= retainedLen) {
    // After a large frame: back to a small buffer that still holds what is left.
    std::vector<uint8_t> smaller(static_cast<size_t>(std::max(minBuffLen, remaining)));
    std::memcpy(smaller.data(), buff.data() + start_, static_cast<size_t>(remaining));
    buff.swap(smaller);
    start_ = 0;
    end_ = remaining;
  }
  return true;
}

}  // namespace PelkFramework::NetWork
