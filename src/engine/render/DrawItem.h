#pragma once
// What the drawables hand the renderer: textured quads and text runs with their sort keys. A drawable
// describes itself in its own space (a world matrix and a local rectangle); the renderer places it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/asset/Font.h"
#include "engine/asset/Material.h"
#include "engine/asset/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/CoverageMask.h"
#include "engine/render/TextAnchor.h"

namespace engine::render {

// Ascending keys draw first: sorting layer value, order, then distance (far first, as a negative), the
// depth inside a canvas and the collection serial.
struct SortKey {
  int layer = 0;
  int order = 0;
  float distance = 0.f;
  int depth = 0;
  uint64_t serial = 0;

  friend bool operator<(const SortKey& a, const SortKey& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.distance != b.distance) return a.distance > b.distance;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.serial < b.serial;
  }
};

// A radial fill: the part of the quad swept from `startDegrees` by `amount` of a full turn (in the quad's
// own 0..1 space, around `centre`).
struct RadialFill {
  Vector2 centre{0.5f, 0.5f};
  float startDegrees = 90.f;
  float amount = 1.f;  // of 360 degrees
  bool clockwise = true;
};

struct Quad {
  Matrix4x4 world = Matrix4x4::identity();
  Rect local;                          // in the drawable's own units
  std::shared_ptr<Texture2D> texture;  // null: a solid quad of the tint
  Rect uv{0.f, 0.f, 1.f, 1.f};
  Color tint = Color::white();
  std::optional<RadialFill> radial;
  bool grey = false;
  // With a white texture of the same size: its alpha alone, which the unscaled path reads in its place.
  std::shared_ptr<const CoverageMask> mask;
};

struct TextRun {
  Matrix4x4 world = Matrix4x4::identity();
  std::string text;
  std::shared_ptr<Font> font;
  float size = 14.f;
  Color color = Color::white();
  Rect box;  // local; the text is aligned in it
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  bool wrap = true;
  float lineSpacing = 1.f;
  // Both above 0: best fit, drawn at the largest whole size in [min, max] whose lines fit the box (the
  // smallest when none does); `size` is then ignored.
  int bestFitMin = 0;
  int bestFitMax = 0;
};

struct DrawItem {
  SortKey key;
  std::optional<Rect> clip;  // screen pixels, origin bottom-left
  std::optional<Quad> quad;
  std::optional<TextRun> text;
};

// What a drawable needs to know while it collects: the alpha its groups multiply in, and the key and clip
// the renderer gives it (it may add its own items with the same key).
struct ViewContext {
  SortKey key;
  std::optional<Rect> clip;
  float alpha = 1.f;
};

class Drawable {
 public:
  virtual ~Drawable() = default;
  virtual void collect(std::vector<DrawItem>& out, const ViewContext& view) const = 0;

 protected:
  static void add(std::vector<DrawItem>& out, const ViewContext& view, Quad quad) {
    DrawItem item{view.key, view.clip, std::move(quad), std::nullopt};
    out.push_back(std::move(item));
  }
  static void add(std::vector<DrawItem>& out, const ViewContext& view, TextRun run) {
    DrawItem item{view.key, view.clip, std::nullopt, std::move(run)};
    out.push_back(std::move(item));
  }
};

}  // namespace engine::render
