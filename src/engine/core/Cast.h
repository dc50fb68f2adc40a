#pragma once
// Float-to-integer conversions that truncate toward zero like a C-style cast but saturate instead of
// invoking undefined behaviour: NaN gives 0, values beyond the range give the nearest limit.
#include <cstdint>
#include <limits>

namespace engine {

constexpr int32_t truncToInt32(double value) {
  if (value != value) return 0;  // NaN
  // Both bounds are exact doubles; anything strictly between them truncates into range.
  if (value >= 2147483648.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483649.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

constexpr int32_t truncToInt32(float value) {
  return truncToInt32(static_cast<double>(value));
}

constexpr int64_t truncToInt64(double value) {
  if (value != value) return 0;  // NaN
  // -2^63 itself is representable and in range; the next double below it is not.
  if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  if (value < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

constexpr int64_t truncToInt64(float value) {
  return truncToInt64(static_cast<double>(value));
}

}  // namespace engine
