#pragma once
// How the autoplay's lines write amounts.
#include <fmt/format.h>

#include <string>

#include "core/Long2.h"

namespace autoplay {

// Small amounts read as plain integers; large ones keep the game's "mantissa,exponent" form.
inline std::string CoinsText(const Foundation::Long2& coins) {
  if (coins.y == 0) return fmt::format("{}", static_cast<long long>(coins.x));
  return coins.ToString();
}

}  // namespace autoplay
