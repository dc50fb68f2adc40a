#pragma once
// The few material effects the renderer draws: a grey shader, a radial fill from "_Angle" and a
// left-to-right fill from "_ProgressValue". Every other material draws as a plain sprite.
#include <optional>
#include <vector>

#include "engine/asset/Material.h"
#include "engine/asset/MaterialValues.h"
#include "engine/render/DrawItem.h"

namespace engine::render {

struct MaterialLook {
  bool grey = false;
  std::optional<float> angleDegrees;  // 0..360 of a fill from the top, clockwise
  std::optional<float> progress;      // 0..1 of a fill from the left
};

// Per-renderer values come before the material's. Null material and block give the plain look.
MaterialLook materialLook(const Material* material, const MaterialValues* block = nullptr);

// Applies a look to the quads a drawable made to cover `rect` (local units): the grey flag on each, the
// progress as a cut of the rect, the angle as a radial fill of a single quad.
void applyLook(const MaterialLook& look, std::vector<Quad>& quads, Rect rect);

}  // namespace engine::render
