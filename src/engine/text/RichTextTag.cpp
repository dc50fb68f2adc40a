/*
 * Recognises one markup tag at a given position by comparing fixed names. The value is a view into
 * the source text, so that text must outlive the result.
 */
#include "engine/text/RichTextTag.h"

namespace engine::text {

std::optional<RichTextTag> richTextTagAt(std::string_view s, std::size_t at) {
  RichTextTag tag;
  std::size_t i = at + 1;
  if (i < s.size() && s[i] == '/') {
    tag.closing = true;
    ++i;
  }
  for (std::string_view simple : {"b>", "i>"}) {
    if (s.substr(i, simple.size()) == simple) {
      tag.name = simple.substr(0, 1);
      // For "</b>" at position 0, i is 2 and the length is 4.
      tag.length = i + simple.size() - at;
      return tag;
    }
  }
  for (std::string_view named : {"size", "color", "material", "quad"}) {
    if (s.substr(i, named.size()) != named) continue;
    std::size_t after = i + named.size();
    // The name must end here, so "<sizes>" is plain text.
    if (after >= s.size() || (s[after] != '=' && s[after] != '>' && s[after] != ' ')) return std::nullopt;
    // A line break before the '>' also makes it plain text.
    std::size_t close = s.find_first_of(">\n", after);
    if (close == std::string_view::npos || s[close] != '>') return std::nullopt;
    tag.name = named;
    if (s[after] == '=') tag.value = s.substr(after + 1, close - after - 1);
    tag.length = close + 1 - at;
    return tag;
  }
  return std::nullopt;
}

}  // namespace engine::text
