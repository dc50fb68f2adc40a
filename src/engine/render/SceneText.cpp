#include "engine/render/SceneText.h"

namespace engine {

void SceneText::Bind(Binder<SceneText>& b) {
  b.field("text", &SceneText::text)
      .field("color", &SceneText::color)
      .field("fontSize", &SceneText::fontSize)
      .field("anchor", &SceneText::anchor)
      .field("font", &SceneText::font);
}

}  // namespace engine
