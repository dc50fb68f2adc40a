#pragma once
// A pixel's four float channels side by side in one vector register. Every operation here is the per-channel
// float operation of engine::Color (and its byte conversions), lane by lane, so the results are the same to
// the bit, four channels at a time.
#include <array>
#include <cstdint>

#include "engine/math/Color.h"

namespace Foundation {

using ColorLanes = float __attribute__((vector_size(16)));
using ColorLaneMask = int32_t __attribute__((vector_size(16)));

// engine::Color(Color32) per channel, q / 255 in float, looked up instead of divided.
inline constexpr std::array<float, 256> kByteToChannel = [] {
  std::array<float, 256> table{};
  for (int q = 0; q < 256; ++q) table[q] = static_cast<float>(q) / 255.0f;
  return table;
}();

inline ColorLanes ToLanes(engine::Color32 c) {
  return ColorLanes{kByteToChannel[c.r], kByteToChannel[c.g], kByteToChannel[c.b], kByteToChannel[c.a]};
}

inline ColorLanes ToLanes(engine::Color c) {
  return ColorLanes{c.r, c.g, c.b, c.a};
}

// c1 + (c2 - c1) * t per lane, no clamping.
inline ColorLanes LerpUnclamped(ColorLanes c1, ColorLanes c2, float t) {
  return c1 + (c2 - c1) * t;
}

// engine::Color32(Color): clamped to 0..1 (NaN gives 0), scaled to 255 in float, rounded half to even.
// Adding and removing 1.5 * 2^23 rounds in the default rounding mode, exactly for values this small, and
// without a library call; builds without fast maths keep the pair of operations.
inline engine::Color32 ToColor32(ColorLanes c) {
  constexpr float kRoundingShift = 12582912.0f;
  const ColorLanes zero{};
  const ColorLanes one{1.0f, 1.0f, 1.0f, 1.0f};
  const ColorLaneMask positive = c > zero;  // false for NaN
  ColorLanes clamped = reinterpret_cast<ColorLanes>(reinterpret_cast<ColorLaneMask>(c) & positive);
  const ColorLaneMask belowOne = clamped < one;
  clamped = reinterpret_cast<ColorLanes>((reinterpret_cast<ColorLaneMask>(clamped) & belowOne) |
                                         (reinterpret_cast<ColorLaneMask>(one) & ~belowOne));
  const ColorLanes rounded = (clamped * 255.0f + kRoundingShift) - kRoundingShift;
  const ColorLaneMask bytes = __builtin_convertvector(rounded, ColorLaneMask);
  return {static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]), static_cast<uint8_t>(bytes[2]),
          static_cast<uint8_t>(bytes[3])};
}

}  // namespace Foundation
