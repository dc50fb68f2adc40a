/*
 * Reverses the bytes of fixed-width numbers to move them between the machine's order and
 * big-endian. A reversal undoes itself, so the same call serves both sending and receiving. The
 * overload is picked by argument type, which also fixes how many bytes are swapped.
 */
#pragma once
// Byte-order helpers of the socket framework. They assume a little-endian machine, as the framework
// does: GetLittleEndian returns its argument.
#include <bit>
#include <cstdint>

namespace PelkFramework::NetWork {

// Stops the build on a big-endian machine, where the swaps and the pass-through below would both
// be the wrong way round.
static_assert(std::endian::native == std::endian::little, "the socket framework assumes little-endian");

class Converter {
 public:
  // For example 0x01020304 becomes 0x04030201. The casts to unsigned and back leave the bits
  // alone.
  static int32_t GetBigEndian(int32_t value) {
    return static_cast<int32_t>(__builtin_bswap32(static_cast<uint32_t>(value)));
  }
  static uint32_t GetBigEndian(uint32_t value) { return __builtin_bswap32(value); }
  static uint16_t GetBigEndian(uint16_t value) { return __builtin_bswap16(value); }
  static int64_t GetBigEndian(int64_t value) {
    return static_cast<int64_t>(__builtin_bswap64(static_cast<uint64_t>(value)));
  }
  // Swaps the bit pattern, not the numeric value; the result is only a carrier for the bytes until
  // it is swapped back.
  static float GetBigEndian(float value) {
    return std::bit_cast<float>(__builtin_bswap32(std::bit_cast<uint32_t>(value)));
  }
  static double GetBigEndian(double value) {
    return std::bit_cast<double>(__builtin_bswap64(std::bit_cast<uint64_t>(value)));
  }

  static int32_t swapByteOrder(int32_t value) { return GetBigEndian(value); }
  static uint32_t swapByteOrder(uint32_t value) { return GetBigEndian(value); }
  static uint16_t swapByteOrder(uint16_t value) { return GetBigEndian(value); }
  static int64_t swapByteOrder(int64_t value) { return GetBigEndian(value); }
  static double swapByteOrder(double value) { return GetBigEndian(value); }

  static int32_t GetLittleEndian(int32_t value) { return value; }
  static uint32_t GetLittleEndian(uint32_t value) { return value; }
  static uint16_t GetLittleEndian(uint16_t value) { return value; }
  static double GetLittleEndian(double value) { return value; }
};

}  // namespace PelkFramework::NetWork
