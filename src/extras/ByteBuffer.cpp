/*
 * One cursor, position_, serves a byte vector that is either written or read, as fixed at
 * construction. Writes pass through write() and reads through take(), which check the mode and
 * advance the cursor. Values carry no type tags, so a reader must ask for them in the order they
 * were written.
 */
#include "extras/ByteBuffer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace PelkFramework::NetWork {

ByteBuffer::ByteBuffer(std::optional<std::span<const uint8_t>> data) {
  // An empty span still selects reading; only a missing one selects writing.
  if (data) {
    stream_.assign(data->begin(), data->end());
  } else {
    writing_ = true;
  }
}

void ByteBuffer::Close() {
  closed_ = true;
  stream_.clear();
  position_ = 0;
}

void ByteBuffer::write(const uint8_t* bytes, size_t count) {
  if (closed_ || !writing_) throw std::logic_error("ByteBuffer: not open for writing");
  // Grows only past the end, so after Flush() a shorter write leaves the old tail in place.
  if (position_ + count > stream_.size()) stream_.resize(position_ + count);
  std::memcpy(stream_.data() + position_, bytes, count);
  position_ += count;
}

void ByteBuffer::writeLittle(uint64_t value, int width) {
  uint8_t bytes[8];
  // Lowest byte first: 0x1234 with width 2 gives 34 12. The width must not exceed the 8-byte
  // buffer.
  for (int i = 0; i < width; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
  write(bytes, static_cast<size_t>(width));
}

void ByteBuffer::WriteFloat(float v) {
  // Swapping before the little-endian write yields big-endian output: 1.0f is 0x3F800000 and goes
  // out as 3F 80 00 00.
  writeLittle(__builtin_bswap32(std::bit_cast<uint32_t>(v)), 4);
}

void ByteBuffer::WriteDouble(double v) {
  writeLittle(__builtin_bswap64(std::bit_cast<uint64_t>(v)), 8);
}

void ByteBuffer::WriteString(std::string_view v) {
  // Checked before the count is written, so a refused string leaves the stream unchanged.
  if (v.size() > 0xFFFF) throw std::length_error("ByteBuffer: a string longer than 65535 bytes");
  WriteuShort(static_cast<uint16_t>(v.size()));
  write(reinterpret_cast<const uint8_t*>(v.data()), v.size());
}

void ByteBuffer::WriteBytes(std::span<const uint8_t> v) {
  if (v.size() > 0x7FFFFFFF) throw std::length_error("ByteBuffer: more bytes than a 32-bit count");
  WriteInt(static_cast<int32_t>(v.size()));
  write(v.data(), v.size());
}

const uint8_t* ByteBuffer::take(size_t count) {
  if (closed_ || writing_) throw std::logic_error("ByteBuffer: not open for reading");
  // position_ never passes the size, so the subtraction cannot wrap, whereas adding a huge count
  // to position_ could.
  if (count > stream_.size() - position_) throw std::out_of_range("ByteBuffer: read past the end");
  const uint8_t* at = stream_.data() + position_;
  position_ += count;
  return at;
}

uint64_t ByteBuffer::readLittle(int width) {
  const uint8_t* p = take(static_cast<size_t>(width));
  uint64_t value = 0;
  for (int i = 0; i < width; ++i) value |= static_cast<uint64_t>(p[i]) << (8 * i);
  return value;
}

uint8_t ByteBuffer::ReadByte() {
  return *take(1);
}

float ByteBuffer::ReadFloat() {
  return std::bit_cast<float>(__builtin_bswap32(static_cast<uint32_t>(readLittle(4))));
}

double ByteBuffer::ReadDouble() {
  return std::bit_cast<double>(__builtin_bswap64(readLittle(8)));
}

std::string ByteBuffer::ReadString() {
  const size_t count = ReaduShort();
  const uint8_t* p = take(count);
  return std::string(reinterpret_cast<const char*>(p), count);
}

std::vector<uint8_t> ByteBuffer::ReadBytes() {
  const int32_t count = ReadInt();
  // Must precede the cast, which would turn a negative count into a huge size.
  if (count < 0) throw std::out_of_range("ByteBuffer: negative byte count");
  const uint8_t* p = take(static_cast<size_t>(count));
  return std::vector<uint8_t>(p, p + count);
}

std::vector<uint8_t>& ByteBuffer::flip(std::vector<uint8_t>& data) {
  std::reverse(data.begin(), data.end());
  return data;
}

}  // namespace PelkFramework::NetWork
