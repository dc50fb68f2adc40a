/*
 * Words one codec problem as a line of text: the path to the value, a colon, then what was wrong
 * with it.
 */
#include "engine/save/SavedValue.h"

#include <variant>

namespace engine {
namespace {

// A dot goes only before a name that follows something, so the steps 0 and "name" give "[0].name"
// and a leading name gets none. An empty path gives empty text.
std::string pathText(const std::vector<JsonStep>& path) {
  std::string text;
  for (const JsonStep& step : path) {
    if (const auto* index = std::get_if<std::size_t>(&step)) {
      text += "[" + std::to_string(*index) + "]";
    } else {
      if (!text.empty()) text += ".";
      text += std::get<std::string>(step);
    }
  }
  return text;
}

// The save's own words for the codec's nouns.
std::string notA(const std::string& expected) {
  if (expected == "array") return "not a list";
  if (expected == "string") return "not a text";
  if (expected == "integer") return "not a whole number";
  return "not " + withArticle(expected);
}

std::string what(const JsonProblem& problem) {
  switch (problem.fault) {
    case JsonFault::OutOfRange:
      return problem.part.empty() ? "out of range" : problem.part + " out of range";
    case JsonFault::UnknownName:
      return "not a name of the enumeration";
    case JsonFault::BadKey:
      return "key is not a number";
    // Both faults are described by what was expected instead: "integer" becomes "not a whole
    // number", and a noun without its own wording gets an article.
    case JsonFault::WrongType:
    case JsonFault::BadText:
    default:
      return notA(problem.expected);
  }
}

}  // namespace

std::string savedProblemLine(const JsonProblem& problem) {
  return pathText(problem.path) + ": " + what(problem);
}

}  // namespace engine
