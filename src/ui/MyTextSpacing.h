#pragma once
// Letter spacing for localised text: each line's n-th character (from 0) moves right by _textSpacing × n.
// It reads the text's glyph stream as six vertices per character, lines in order, each line feed owning six
// too, as the canvas text builds it.
#include "engine/template/Binder.h"
#include "engine/ui/MeshEffect.h"

namespace UIFramework {

class MyTextSpacing : public engine::MeshEffect {
 public:
  float _textSpacing = 0.f;

  void modifyMesh(engine::MeshBuilder& mesh) override;

  static void Bind(engine::Binder<MyTextSpacing>& b) {
    b.field("_textSpacing", &MyTextSpacing::_textSpacing);
  }
};

}  // namespace UIFramework
