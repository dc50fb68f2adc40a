#pragma once
// Builds and reads socket payloads: integers little-endian, floats and doubles big-endian (the bytes of
// the IEEE value reversed), strings as a 16-bit byte count and UTF-8, byte arrays as a 32-bit count.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace PelkFramework::NetWork {

class ByteBuffer {
 public:
  // Writes into a growing stream.
  ByteBuffer() : writing_(true) {}
  // Reads from a copy of data; with no data it writes instead.
  explicit ByteBuffer(std::optional<std::span<const uint8_t>> data);

  void Close();
  // The stream's whole content.
  std::vector<uint8_t> ToBytes() const { return stream_; }
  // Back to position 0 (later writes overwrite from the start).
  void Flush() { position_ = 0; }

  void WriteByte(uint8_t v) { write(&v, 1); }
  void WriteBoolean(bool v) { WriteByte(v ? 1 : 0); }
  void WriteShort(int16_t v) { writeLittle(static_cast<uint16_t>(v), 2); }
  void WriteuShort(uint16_t v) { writeLittle(v, 2); }
  void WriteInt(int32_t v) { writeLittle(static_cast<uint32_t>(v), 4); }
  void WriteuInt(uint32_t v) { writeLittle(v, 4); }
  void WriteLong(int64_t v) { writeLittle(static_cast<uint64_t>(v), 8); }
  void WriteuLong(uint64_t v) { writeLittle(v, 8); }
  void WriteFloat(float v);
  void WriteDouble(double v);
  // Throws std::length_error past 65535 bytes, which the count cannot carry.
  void WriteString(std::string_view v);
  void WriteBytes(std::span<const uint8_t> v);

  // Reading past the end throws std::out_of_range.
  uint8_t ReadByte();
  int16_t ReadShort() { return static_cast<int16_t>(readLittle(2)); }
  uint16_t ReaduShort() { return static_cast<uint16_t>(readLittle(2)); }
  int32_t ReadInt() { return static_cast<int32_t>(readLittle(4)); }
  uint32_t ReaduInt() { return static_cast<uint32_t>(readLittle(4)); }
  int64_t ReadLong() { return static_cast<int64_t>(readLittle(8)); }
  uint64_t ReaduLong() { return readLittle(8); }
  float ReadFloat();
  double ReadDouble();
  std::string ReadString();
  std::vector<uint8_t> ReadBytes();

  // Reverses the bytes in place.
  static std::vector<uint8_t>& flip(std::vector<uint8_t>& data);

 private:
  void write(const uint8_t* bytes, size_t count);
  void writeLittle(uint64_t value, int width);
  uint64_t readLittle(int width);
  const uint8_t* take(size_t count);

  bool writing_ = false;
  bool closed_ = false;
  std::vector<uint8_t> stream_;
  size_t position_ = 0;
};

}  // namespace PelkFramework::NetWork
