#pragma once
// Draws a sprite in the world.
#include <memory>
#include <string_view>
#include <utility>

#include "engine/asset/Sprite.h"
#include "engine/render/DrawItem.h"
#include "engine/render/RendererBase.h"

namespace engine {

enum class SpriteDrawMode : int { Simple = 0, Sliced = 1, Tiled = 2 };

class SpriteRenderer : public RendererBase, public render::Drawable {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vector2 size = Vector2::zero();  // world size in Sliced and Tiled modes

  // The sprite's rectangle around its pivot (or size in Sliced mode), through the transform.
  Bounds bounds() const override;

  void collect(std::vector<render::DrawItem>& out, const render::ViewContext& view) const override;

  static void Bind(Binder<SpriteRenderer>& b);
};

template <>
struct EnumNames<SpriteDrawMode> {
  static constexpr std::pair<SpriteDrawMode, std::string_view> entries[] = {
      {SpriteDrawMode::Simple, "Simple"},
      {SpriteDrawMode::Sliced, "Sliced"},
      {SpriteDrawMode::Tiled, "Tiled"}};
};

}  // namespace engine
