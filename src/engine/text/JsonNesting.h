#pragma once
// The one nesting limit of every JSON reader. The parser and the value type recurse once per level, so an
// input nested tens of thousands deep (a hostile save or table) would overflow the stack; real data nests
// a few levels, templates a few dozen.
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kMaxJsonNesting = 256;

// True when arrays and objects in `text` open deeper than `limit` levels. Brackets inside strings do not
// count. Text after a syntax error may be miscounted, but the parser stops at that error anyway.
bool jsonNestingExceeds(std::string_view text, int limit = kMaxJsonNesting);

// The readers' wording for that refusal.
std::string jsonNestingError(int limit = kMaxJsonNesting);

// Json::parse(text, nullptr, false) under the limit: a discarded value for text that is not JSON or nests
// too deeply.
template <class Json>
Json parseJsonOrDiscarded(std::string_view text) {
  if (jsonNestingExceeds(text)) return Json(Json::value_t::discarded);
  return Json::parse(text, nullptr, false);
}

}  // namespace engine
