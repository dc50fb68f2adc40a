#pragma once
// The rich-text tags of the canvas text, as the text measure, the renderer and the log console read them:
// <b>, <i>, <size=..>, <color=..>, <material=..> and <quad ..>, each also closing ("</b>"). Anything else
// that starts with '<' is plain text.
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine::text {

struct RichTextTag {
  std::string_view name;   // "b", "i", "size", "color", "material" or "quad"
  std::string_view value;  // what follows '=', up to the closing '>'; empty without '='
  bool closing = false;
  std::size_t length = 0;  // of the whole tag, '<' to '>'
};

// The tag that starts at `at` (a '<'), or nothing when the text there is not one.
std::optional<RichTextTag> richTextTagAt(std::string_view text, std::size_t at);

}  // namespace engine::text
