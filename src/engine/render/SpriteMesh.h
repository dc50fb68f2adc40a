#pragma once
// The quads of a sprite drawn simple, nine-sliced, tiled or filled into a local rectangle. Shared by the
// world sprite renderer and the canvas image.
#include <vector>

#include "engine/asset/Sprite.h"
#include "engine/render/DrawItem.h"

namespace engine::render {

struct SpriteMeshInput {
  const Sprite* sprite = nullptr;  // null: one solid quad
  Rect rect;                       // where it goes, local units
  float unitsPerPixel = 1.f;       // local units one sprite pixel takes (borders and tiles)
  bool flipX = false;
  bool flipY = false;
  bool fillCenter = true;
};

// The sprite's rectangle in texture coordinates (0..1), clamped to the texture.
Rect spriteUv(const Sprite& sprite);

// Each returns quads with local rect and uv set; the caller sets the matrix and the tint.
std::vector<Quad> simpleQuads(const SpriteMeshInput& in);
std::vector<Quad> slicedQuads(const SpriteMeshInput& in);
std::vector<Quad> tiledQuads(const SpriteMeshInput& in);
// Horizontal or vertical fill: the part of the rect from `origin` (0 = left/bottom, 1 = right/top).
std::vector<Quad> linearFillQuads(const SpriteMeshInput& in, bool vertical, int origin, float amount);

}  // namespace engine::render
