#pragma once
// The CPU renderer. Cameras draw in ascending depth, each over the world drawables on its culling mask
// and the canvases that render through it, sorted by layer, order, distance (far first), canvas depth and
// collection order; overlay canvases come last. Rows are split across the worker pool.
#include <memory>
#include <vector>

#include "engine/render/DrawItem.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Renderer.h"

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

  int threads_;
  GlyphCache glyphs_;
  size_t lastItems_ = 0;
  std::vector<Fill> pendingFills_;
};

}  // namespace engine::render
