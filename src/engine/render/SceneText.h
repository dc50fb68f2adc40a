/*
 * Holds world text and its style, and turns it into one text run each time it is collected; empty
 * text adds nothing.
 */
#pragma once
// Text placed in the world, outside any canvas.
#include <memory>
#include <string>

#include "engine/asset/Font.h"
#include "engine/render/DrawItem.h"
#include "engine/render/RendererBase.h"
#include "engine/render/TextAnchor.h"

namespace engine {

class SceneText : public RendererBase, public render::Drawable {
 public:
  std::string text;
  Color color = Color::white();
  // Zero or less draws at 14 points, 0.14 world units.
  int fontSize = 0;
  TextAnchor anchor = TextAnchor::UpperLeft;
  std::shared_ptr<Font> font;

  void collect(std::vector<render::DrawItem>& out, const render::ViewContext& view) const override;

  static void Bind(Binder<SceneText>& b);
};

}  // namespace engine
