#pragma once
// Float-to-integer conversions that truncate toward zero like the original's casts, but saturate where
// C++ would be undefined: NaN gives 0, values beyond the range give the nearest limit.
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace engine {

template <class Int, class Float>
constexpr Int truncTo(Float value) {
  static_assert(std::numeric_limits<Int>::is_integer && std::is_floating_point_v<Float>);
  if (value != value) return 0;  // NaN
  // The limits as floats: min is a power of two (exact); max + 1 is too, so compare against it.
  constexpr Float lowest = static_cast<Float>(std::numeric_limits<Int>::min());
  constexpr Float beyond = -lowest;
  if (value <= lowest) return std::numeric_limits<Int>::min();
  if (value >= beyond) return std::numeric_limits<Int>::max();
  return static_cast<Int>(value);
}

constexpr int32_t truncToInt32(float v) {
  return truncTo<int32_t>(v);
}
constexpr int32_t truncToInt32(double v) {
  return truncTo<int32_t>(v);
}
constexpr int64_t truncToInt64(float v) {
  return truncTo<int64_t>(v);
}
constexpr int64_t truncToInt64(double v) {
  return truncTo<int64_t>(v);
}

}  // namespace engine
