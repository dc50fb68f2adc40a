#include "ui/MyTextSpacing.h"

#include "engine/core/Log.h"
#include "engine/text/Utf16.h"
#include "ui/MyText.h"

namespace UIFramework {

namespace {
constexpr size_t kVerticesPerCharacter = 6;
}

void MyTextSpacing::modifyMesh(engine::MeshBuilder& mesh) {
  if (!isActiveAndEnabled()) return;
  const MyText* text = getComponent<MyText>();
  if (!text) {
    engine::Log::error("Missing Text component");
    return;
  }
  std::vector<engine::UiVertex>& vertices = mesh.vertices();
  const std::string& shown = text->text();
  size_t pos = 0;
  size_t first = 0;  // the first vertex of the current character
  float column = 0.f;
  // A stream shorter than the text (a font without some glyphs) is moved as far as it goes.
  while (pos < shown.size() && first + kVerticesPerCharacter <= vertices.size()) {
    char32_t c = engine::text::decodeNext(shown, pos);
    if (c == U'\n') {
      column = 0.f;
    } else {
      for (size_t v = first; v < first + kVerticesPerCharacter; ++v)
        vertices[v].position.x += _textSpacing * column;
      column += 1.f;
    }
    first += kVerticesPerCharacter;
  }
}

}  // namespace UIFramework
