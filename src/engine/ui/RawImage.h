#pragma once
// A texture on a canvas, with the part of it to show.
#include <memory>

#include "engine/asset/Texture2D.h"
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  void setTexture(std::shared_ptr<Texture2D> texture) { texture_ = std::move(texture); }
  // Normalised texture coordinates.
  Rect uvRect() const { return uvRect_; }
  void setUvRect(Rect uv) { uvRect_ = uv; }

  void collect(std::vector<render::DrawItem>& out, const render::ViewContext& view) const override;

  static void Bind(Binder<RawImage>& b);

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect uvRect_{0.f, 0.f, 1.f, 1.f};
};

}  // namespace engine
