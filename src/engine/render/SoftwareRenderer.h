#pragma once
// The CPU renderer. Cameras draw in ascending depth, each over the world drawables on its culling mask
// and the canvases that render through it, sorted by layer, order, distance (far first), canvas depth and
// collection order; overlay canvases come last. Rows are split across the worker pool.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/DrawItem.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayoutCache.h"

namespace engine {
class Camera;
}

namespace engine::render {

class SoftwareRenderer final : public Renderer {
 public:
  // threads: bands drawn at once; 0 uses the shared worker pool and this thread.
  explicit SoftwareRenderer(int threads = 0) : threads_(threads) {}

  void render(SceneTree& scene, Frame& frame) override;
  // One camera alone, into a frame of any size (the camera's view stretched over it), cleared by the
  // camera's flags; nothing else is drawn.
  void renderCamera(SceneTree& scene, const Camera& camera, Frame& frame);

  // The last frame's item count, for tests and the benchmark.
  size_t lastItemCount() const { return lastItems_; }

  // A clear waiting for the next rasterising pass, which does it band by band.
  struct Fill {
    RectInt area;
    Color32 color;
  };

 private:
  struct Pass;
  void draw(Pass& pass, Frame& frame);
  void rasterize(const std::vector<PlacedQuad>& placed, Frame& frame);
  void clear(RectInt area, Color32 color, const Frame& frame);

  // The quads each band of rows draws, in drawing order: a band walks only those.
  struct BandLists {
    std::vector<uint32_t> starts;  // where each band's indices begin, and where the last ends
    std::vector<uint32_t> quads;   // indices of placed quads, band by band
    std::vector<uint32_t> filled;  // while building: the next free place of each band

    // The first row of a band of `bands` over `height` rows.
    static int bandStart(int band, int height, int bands) {
      return static_cast<int>(int64_t{height} * band / bands);
    }
    void build(const std::vector<PlacedQuad>& placed, int height, int bands);
    std::span<const uint32_t> of(int band) const {
      return {quads.data() + starts[static_cast<size_t>(band)],
              quads.data() + starts[static_cast<size_t>(band) + 1]};
    }
  };

  int threads_;
  GlyphCache glyphs_;
  TextLayoutCache layouts_;
  size_t lastItems_ = 0;
  std::vector<Fill> pendingFills_;
  BandLists bandLists_;
};

}  // namespace engine::render
