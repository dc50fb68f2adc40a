/*
 * Helpers for the codecs: fixed-length float arrays to and from JSON, and hex colours from text.
 */
#include "engine/template/FieldCodec.h"

#include <charconv>

namespace engine::detail {

bool readFloats(const Json& j, float* out, size_t count) {
  if (!j.is_array() || j.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!j[i].is_number()) return false;
    // Elements before the first non-number are already written when this fails, so [1, "x"] still
    // changes out[0].
    out[i] = j[i].get<float>();
  }
  return true;
}

Json writeFloats(const float* in, size_t count) {
  Json out = Json::array();
  for (size_t i = 0; i < count; ++i) {
    // The double nearest the float's shortest text, so 0.1f is written as 0.1.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, in[i]);
    double d = in[i];
    if (ec == std::errc()) std::from_chars(buffer, end, d);
    out.push_back(d);
  }
  return out;
}

bool parseHexColor(std::string_view text, Color& out) {
  if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9)) return false;
  uint8_t bytes[4] = {0, 0, 0, 255};
  // Each step reads two digits after the '#'. "#FF8000" gives 255, 128, 0 and keeps alpha at 255;
  // nine characters supply alpha too.
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    unsigned value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + 1 + i, text.data() + 3 + i, value, 16);
    if (ec != std::errc() || ptr != text.data() + 3 + i) return false;
    bytes[i / 2] = static_cast<uint8_t>(value);
  }
  out = Color(Color32(bytes[0], bytes[1], bytes[2], bytes[3]));
  return true;
}

}  // namespace engine::detail
