/*
 * Reads a few shader values into a MaterialLook and applies that look to a drawable's quads.
 * materialLook decides from the shader's name and two floats; applyLook then cuts at the progress
 * first, sets the radial fill on what is left and marks grey last.
 */
#include "engine/render/MaterialLook.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string_view>

namespace engine::render {

namespace {

bool containsNoCase(std::string_view text, std::string_view word) {
  auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  return std::search(text.begin(), text.end(), word.begin(), word.end(),
                     [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

// Shaders that give these value names another meaning ("_Angle" of a gradient) and are drawn plain.
constexpr std::array kPlainShaders = {std::string_view("Custom/GradientRamp"),
                                      std::string_view("Custom/RoundedRect")};

// The block's value wins over the material's, and nothing is returned when neither has one. NaN
// and infinity become 0, since the clamps in materialLook would let NaN through.
std::optional<float> floatOf(std::string_view name, const Material* material, const MaterialValues* block) {
  float v = 0.f;
  if (block && block->hasFloat(name))
    v = block->getFloat(name);
  else if (material && material->values().hasFloat(name))
    v = material->getFloat(name);
  else
    return std::nullopt;
  return std::isfinite(v) ? v : 0.f;
}

}  // namespace

MaterialLook materialLook(const Material* material, const MaterialValues* block) {
  MaterialLook look;
  std::string_view shader = material && material->shader() ? material->shader()->name() : std::string_view();
  // This returns before the grey test, so these shaders get the default look throughout.
  if (std::find(kPlainShaders.begin(), kPlainShaders.end(), shader) != kPlainShaders.end()) return look;
  look.grey = containsNoCase(shader, "grey") || containsNoCase(shader, "gray");
  if (auto a = floatOf("_Angle", material, block)) look.angleDegrees = std::clamp(*a, 0.f, 360.f);
  if (auto p = floatOf("_ProgressValue", material, block)) look.progress = std::clamp(*p, 0.f, 1.f);
  return look;
}

void applyLook(const MaterialLook& look, std::vector<Quad>& quads, Rect rect) {
  if (look.progress) {
    const float cut = rect.xMin() + rect.width * *look.progress;
    std::vector<Quad> kept;
    for (Quad& q : quads) {
      if (q.local.xMin() >= cut) continue;
      if (q.local.xMax() > cut && q.local.width > 0.f) {
        // The uv shrinks by the same share, so the image is cropped, not squeezed: with the cut at
        // 50, a quad from 40 to 60 keeps half of both widths.
        const float keep = (cut - q.local.xMin()) / q.local.width;
        q.local.width *= keep;
        q.uv.width *= keep;
      }
      kept.push_back(std::move(q));
    }
    quads = std::move(kept);
  }
  // With several quads each would sweep around its own centre, so only a lone quad gets the fill.
  // An angle of 90 gives an amount of 0.25, and 360 needs no fill.
  if (look.angleDegrees && quads.size() == 1 && *look.angleDegrees < 360.f)
    quads.front().radial = RadialFill{{0.5f, 0.5f}, 90.f, *look.angleDegrees / 360.f, true};
  for (Quad& q : quads) q.grey = q.grey || look.grey;
}

}  // namespace engine::render
