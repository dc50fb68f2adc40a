#pragma once
// The layer lists of the level table: "name-scale-tint" items joined by ";" (`cellInfo`), or one such item
// (`centerInfo`). The name is a texture under "Textures/cell/"; the scale a decimal; the tint "1" for none
// or "RRGGBB[AA]". The map build and the data check read them alike.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

struct MapLayer {
  static constexpr std::string_view kTextureFolder = "Textures/cell/";

  std::string texture;  // the name, without the folder
  float scale = 1.f;
  engine::Color tint = engine::Color::white();

  std::string TexturePath() const { return std::string(kTextureFolder) + texture; }
  // The layer's size once scaled: each product truncated.
  int ScaledSide(int side) const;
};

// The items in order; nullopt, with `error` saying which item and why, when the list is malformed.
std::optional<std::vector<MapLayer>> ParseMapLayers(std::string_view text, std::string& error);
