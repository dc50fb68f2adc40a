#pragma once
// Draws the live particles of the particle system on its object, each a square of its size around its
// position, with the material's main texture or a soft round dot.
#include "engine/render/DrawItem.h"
#include "engine/render/RendererBase.h"

namespace engine {

class ParticleRenderer : public RendererBase, public render::Drawable {
 public:
  void collect(std::vector<render::DrawItem>& out, const render::ViewContext& view) const override;
};

}  // namespace engine
