#pragma once
// The language-table id (and stored arguments) of the localised text beside it.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"

class TextInfo : public engine::Behaviour {
 public:
  static void Bind(engine::Binder<TextInfo>& b) {
    b.field("id", &TextInfo::id)
        .field("isLockFont", &TextInfo::isLockFont)
        .field("isLineBreak", &TextInfo::isLineBreak)
        .field("arg0", &TextInfo::arg0)
        .field("arg1", &TextInfo::arg1)
        .field("arg2", &TextInfo::arg2);
  }

  std::string ToString() const { return "id:" + id + "  arg0:" + arg0 + "  arg1:" + arg1 + "  arg2:" + arg2; }

  std::string id;            // decimal
  bool isLockFont = false;   // keep the text, change only the font
  bool isLineBreak = false;  // backslash-n pairs become line breaks
  std::string arg0;
  std::string arg1;
  std::string arg2;
};
