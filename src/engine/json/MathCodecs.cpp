/*
 * Reads "#" colour text two hex digits at a time, and sets the colour only once the whole text has
 * parsed.
 */
#include "engine/json/MathCodecs.h"

#include <charconv>
#include <cstdint>

namespace engine::detail {

bool parseHexColor(std::string_view text, Color& out) {
  if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9)) return false;
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    unsigned value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + 1 + i, text.data() + 3 + i, value, 16);
    // The pointer check catches a pair such as "1G", where from_chars stops early yet reports
    // success.
    if (ec != std::errc() || ptr != text.data() + 3 + i) return false;
    bytes[i / 2] = static_cast<std::uint8_t>(value);
  }
  out = Color(Color32(bytes[0], bytes[1], bytes[2], bytes[3]));
  return true;
}

}  // namespace engine::detail
