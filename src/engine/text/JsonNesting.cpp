/*
 * Scans JSON text once, without recursion, to tell whether its brackets open deeper than a limit
 * before a recursive parser is given the text.
 */
#include "engine/text/JsonNesting.h"

namespace engine {

bool jsonNestingExceeds(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so \" does not end the string.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

std::string jsonNestingError(int limit) {
  return "nested deeper than " + std::to_string(limit) + " levels";
}

}  // namespace engine
