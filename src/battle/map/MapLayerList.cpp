/*
 * Turns a layer list such as "rock-0.5-FF0000;core-1-1" into layer records by splitting on ";" and
 * then "-". The first bad item rejects the whole list, with its zero-based index in the error.
 */
#include "battle/map/MapLayerList.h"

#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "core/Utils.h"
#include "engine/core/Cast.h"

namespace {

// Empty pieces are kept, so a trailing ";" yields an empty last item, which ParseMapLayers
// refuses.
std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t from = 0;
  while (true) {
    size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

// Empty text passes, so the caller checks the length first.
bool IsHex(std::string_view text) {
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

}  // namespace

// Truncates: 0.35 times 101 is 35.35, giving 35.
int MapLayer::ScaledSide(int side) const {
  return engine::truncToInt32(scale * static_cast<float>(side));
}

std::optional<std::vector<MapLayer>> ParseMapLayers(std::string_view text, std::string& error) {
  std::vector<MapLayer> layers;
  if (text.empty()) {
    error = "the layer list is empty";
    return std::nullopt;
  }
  int index = 0;
  for (std::string_view item : SplitOn(text, ';')) {
    auto fail = [&](std::string why) {
      error = fmt::format("item {} \"{}\": {}", index, item, why);
      return std::nullopt;
    };
    const std::vector<std::string_view> parts = SplitOn(item, '-');
    // Parts after the third are ignored, and a texture name cannot contain "-".
    if (parts.size() < 3) return fail("needs a texture, a scale and a tint joined by \"-\"");
    MapLayer layer;
    layer.texture = std::string(parts[0]);
    if (layer.texture.empty()) return fail("names no texture");
    try {
      layer.scale = Utils::StringConvertFloat(parts[1]);
    } catch (const std::exception&) {
      return fail(fmt::format("scale \"{}\" is not a number", parts[1]));
    }
    // Written as a negation so that NaN fails too.
    if (!std::isfinite(layer.scale) || !(layer.scale > 0.f)) return fail("the scale must be above 0");
    const std::string_view tint = parts[2];
    // "1" keeps the default white tint.
    if (tint != "1") {
      if ((tint.size() != 6 && tint.size() != 8) || !IsHex(tint))
        return fail(fmt::format("tint \"{}\" is neither \"1\" nor 6 or 8 hexadecimal digits", tint));
      layer.tint = Utils::HexToColor(tint);
    }
    layers.push_back(std::move(layer));
    ++index;
  }
  return layers;
}
