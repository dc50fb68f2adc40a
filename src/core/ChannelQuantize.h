#pragma once
// The byte a float colour channel is stored as, without a library rounding call on the hot path.
#include <cstdint>

namespace Foundation {

// Same byte as engine::Color32::quantize: clamped to 0..1 (NaN gives 0), scaled to 255 in float and
// rounded half to even. Adding and removing 1.5 * 2^23 rounds in the default rounding mode, exactly for
// values this small; no-fast-math builds keep the pair of operations.
inline uint8_t QuantizeChannel(float channel) {
  constexpr float kRoundingShift = 12582912.0f;
  float clamped = channel > 0.0f ? channel : 0.0f;
  clamped = clamped < 1.0f ? clamped : 1.0f;
  const float rounded = (clamped * 255.0f + kRoundingShift) - kRoundingShift;
  return static_cast<uint8_t>(static_cast<int>(rounded));
}

}  // namespace Foundation
