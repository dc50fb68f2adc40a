#pragma once
// Draws placed quads into a frame: affine textured quads, bilinear (or point) sampling, straight-alpha
// source-over blending. A call draws only the rows of one band, so bands can be drawn in parallel.
#include <cstddef>
#include <optional>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Frame.h"

namespace engine::render {

// Local (x, y) to frame pixels (origin top-left, y down): origin + x * ex + y * ey.
struct Affine2 {
  Vector2 origin;
  Vector2 ex{1.f, 0.f};
  Vector2 ey{0.f, 1.f};
  Vector2 apply(float x, float y) const {
    return {origin.x + x * ex.x + y * ey.x, origin.y + x * ex.y + y * ey.y};
  }
};

// Where a glyph placed on whole pixels has its coverage: column 0 on frame column column0X, row k (0 at
// the bottom) on frame row row0Y + k * rowStep.
struct WholePixelMask {
  int column0X = 0;
  int row0Y = 0;
  int rowStep = -1;
};

// A quad ready to draw: where it lands and the frame pixels it may touch.
struct PlacedQuad {
  Affine2 place;
  const Quad* quad = nullptr;
  // Frame pixels, x0 <= x < x1, y0 <= y < y1.
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Set for a glyph quad moved onto whole pixels (placeQuad does it when the glyph is drawn unrotated at
  // one texel per pixel): it then draws as a mask over exactly this box.
  std::optional<WholePixelMask> wholePixels;
};

// Null when the quad is degenerate or lands outside the area.
std::optional<PlacedQuad> placeQuad(const Quad& quad, const Affine2& place, RectInt area);

void drawQuad(Frame& frame, const PlacedQuad& placed, int bandY0, int bandY1);

// count pixels from `pixels` set to the colour, sixteen bytes a store where the processor has them.
void fillPixels(Color32* pixels, size_t count, Color32 color);

// The eight-pixel paths run where the processor has them; turned off, the four-pixel paths draw the same
// frame. Tests draw both ways, whatever the machine.
void allowWideLanes(bool allowed);

}  // namespace engine::render
