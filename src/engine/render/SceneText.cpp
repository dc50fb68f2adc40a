#include "engine/render/SceneText.h"

#include "engine/scene/Transform.h"

namespace engine {

void SceneText::Bind(Binder<SceneText>& b) {
  b.field("text", &SceneText::text)
      .field("color", &SceneText::color)
      .field("fontSize", &SceneText::fontSize)
      .field("anchor", &SceneText::anchor)
      .field("font", &SceneText::font);
}

}  // namespace engine

namespace engine {

namespace {
// World units per point of font size: one point is one canvas unit of the battle's UI camera.
constexpr float kWorldUnitsPerPoint = 0.01f;
constexpr int kDefaultFontSize = 14;
}  // namespace

void SceneText::collect(std::vector<render::DrawItem>& out, const render::ViewContext& view) const {
  if (text.empty()) return;
  render::TextRun run;
  run.world = transform().localToWorldMatrix();
  run.text = text;
  run.font = font;
  run.size = static_cast<float>(fontSize > 0 ? fontSize : kDefaultFontSize) * kWorldUnitsPerPoint;
  run.color = color;
  run.color.a *= view.alpha;
  run.box = Rect(0.f, 0.f, 0.f, 0.f);  // the anchor point: the text sits around it
  run.alignment = anchor;
  run.wrap = false;
  add(out, view, std::move(run));
}

}  // namespace engine
